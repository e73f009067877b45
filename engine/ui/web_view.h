#pragma once
// A stand-in for a browser view: fetches a page over HTTP and shows its text (markup removed) in
// a scrolling label. Scripts are never run; only http and https addresses are fetched.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/label.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {

class WebView : public Widget {
 public:
  static WebView* create();

  // Starts loading; the text shows when the reply arrives (on the main thread, at a frame start).
  void loadURL(const std::string& url);
  void reload();
  const std::string& getURL() const { return url_; }
  // The text on show ("" while loading).
  const std::string& getText() const { return text_; }
  bool isLoading() const { return loading_; }
  void setScalesPageToFit(bool) {}
  void setContentSize(const Size& size) override;
  std::string getDescriptionText() const override { return text_; }

  void setOnDidFinishLoading(std::function<void(WebView*, const std::string&)> cb) {
    onFinish_ = std::move(cb);
  }
  void setOnDidFailLoading(std::function<void(WebView*, const std::string&)> cb) {
    onFail_ = std::move(cb);
  }

  // Markup to readable text: tags dropped (script and style with their content), block tags as
  // line breaks, entities decoded, runs of blanks folded.
  static std::string htmlToText(const std::string& html);

 protected:
  WebView();
  ~WebView() override;

 private:
  void show(const std::string& text);

  std::string url_;
  std::string text_;
  bool loading_ = false;
  unsigned generation_ = 0;  // replies to an older load are ignored
  // Read by pending replies on the main thread: false once this view is gone. (A reply's
  // callback may be destroyed on the client's thread, so it must not own a reference to us.)
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ScrollView* scroll_ = nullptr;
  Label* label_ = nullptr;
  std::function<void(WebView*, const std::string&)> onFinish_, onFail_;
};

}  // namespace engine::ui
