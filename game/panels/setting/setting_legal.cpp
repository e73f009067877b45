// The legal notice of the Japanese store: a text button on the settings tab and a window that
// shows the page in a web view.
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/ui/button.h"
#include "engine/ui/web_view.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/panels/common/modal.h"
#include "game/panels/setting/setting.h"
#include "game/state/translate_manager.h"
#include "korvel/build_config.h"

namespace {

// Below the login-bonus entry, clear of the footer's tab buttons.
constexpr float kButtonBelowCentre = 280.0f;
constexpr float kWindowHeight = 680.0f;
// Centred 30 below the middle of the screen, the page reaches from 265 above it to 325 below,
// which leaves more room over the page than under it.
const engine::Size kPageSize(500, 590);
constexpr float kPageBelowCentre = 30.0f;
constexpr const char* kLegalTitle = "特定商取引法に関して";

class LegalWindow : public Modal {
 public:
  static LegalWindow* create() {
    auto* window = new LegalWindow();
    window->init();
    window->autorelease();
    return window;
  }

 protected:
  bool init() override {
    Modal::init();
    setWindowOpacity(0);
    auto* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    createWindow(engine::Size(size.width, kWindowHeight), true);
    auto* page = engine::ui::WebView::create();
    page->setContentSize(kPageSize);
    page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    page->setPosition(
        engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2 - kPageBelowCentre));
    page->setScalesPageToFit(true);
    getChildLayer()->addChild(page);
    // Without the network the page stays empty: say why instead.
    page->setOnDidFailLoading([](engine::ui::WebView* view, const std::string&) {
      // Width 500 with height 0 wraps the message at the page's width and lets it grow as tall as
      // it needs.
      auto* note = TranslateManager::getInstance()->getTLabel("network_warning", 20);
      note->setDimensions(kPageSize.width, 0);
      note->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      // The note becomes a sibling of the web view, so the view's own position can be used
      // unchanged, and z-order 1 puts it above. The view comes in as an argument, so the handler
      // captures neither the window nor the page.
      note->setPosition(view->getPosition());
      if (view->getParent()) view->getParent()->addChild(note, 1);
    });
    // Loading starts after the failure handler is set, so an early failure is reported too.
    page->loadURL(korvel::build::kLegalUrl);
    return true;
  }
};

}  // namespace

// The locale is read when the panel is built, so a panel made before a change of language keeps
// its old state; the footer has to be built again for the button to appear or go.
void Setting::kiyaku() {
  if (TranslateManager::getInstance()->getLocale() != "ja") return;
  auto* button = engine::ui::Button::create();
  button->setTitleFontName(TranslateManager::getInstance()->getFontName());
  button->setTitleFontSize(16);
  button->setTitleText(kLegalTitle);
  button->setPosition(engine::Vec2(centre().x, centre().y - kButtonBelowCentre));
  button->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED) kiyakuWebView();
  });
  addChild(button, 2, tags::setting_panel::kLegalButton);
}

void Setting::kiyakuWebView() {
  // Looks for kLegalWindow, not kModalWindow, so it stops a second legal window but not one over
  // another modal. A refused tap makes no sound, since the check comes first.
  if (!game || game->getChildByTag(tags::kLegalWindow)) return;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  game->addChild(LegalWindow::create(), tags::kLegalWindow, tags::kLegalWindow);
}
