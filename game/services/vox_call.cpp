#include "game/services/vox_call.h"

#include "engine/base/log.h"
#include "game/services/native_code_launcher.h"
#include "game/services/voxmanager.h"

void VoxCallC(int code) {
  if (!Voxmanager::isRegistered()) {
    engine::logInfo("Vox ------ Java call C %d faild!", code);
    return;
  }
  Voxmanager* vox = Voxmanager::getInstance();
  switch (code) {
    case 1:
      NativeCodeLauncher::didCompleteShowMovie();
      break;
    case 50:
      vox->saveAndEndMainLoop();
      break;
    case 98:
      vox->tapOfferEnabled = true;
      break;
    case 99:
      vox->quitDirectly = false;
      break;
    default:
      break;
  }
}
