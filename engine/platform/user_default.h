#pragma once
// The player's stored settings: one small file in the writable directory, written atomically.
#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  // Reads `filePath` if it exists; a missing or unreadable file gives empty settings (logged).
  explicit UserDefault(std::string filePath);

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);

  // Writes the file: temporary file, fsync, rename. Returns false (logged) on failure.
  bool flush();

  const std::string& getFilePath() const { return filePath_; }

 private:
  std::string filePath_;
  std::map<std::string, std::string> values_;
};

}  // namespace engine
