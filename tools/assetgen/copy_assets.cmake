# Copies the committed text assets (if any) over the generated ones: cmake -DSRC=dir -DDST=dir -P this
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}" REGEX "^${SRC}/art(/.*)?$" EXCLUDE)
endif()
