#include "engine/ui/web_view.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/http_client.h"
#include "engine/render/font.h"

namespace engine::ui {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The lead byte carries the top bits and each following byte six more: 0x20AC takes the three-byte
// branch and becomes E2 82 AC. From 0x110000 up nothing is appended.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string WebView::htmlToText(const std::string& html) {
  std::string out;
  size_t i = 0;
  const size_t n = html.size();
  while (i < n) {
    char c = html[i];
    if (c == '<') {
      size_t close = html.find('>', i);
      if (close == std::string::npos) break;
      std::string tag = lower(html.substr(i + 1, close - i - 1));
      std::string name;
      // A space ends the name, so a br tag with a space before its slash gives "br" and one
      // without gives "br/"; kBlocks lists both.
      for (char t : tag) {
        if (std::isalnum(static_cast<unsigned char>(t)) || t == '/' || t == '!')
          name += t;
        else
          break;
      }
      i = close + 1;
      if (name == "script" || name == "style") {
        // end counts from i, hence i + end below. The search runs on a lower-cased copy, so the
        // closing tag matches in any case; without one the rest of the page is dropped.
        size_t end = lower(html.substr(i)).find("</" + name);
        i = end == std::string::npos ? n : html.find('>', i + end);
        i = i == std::string::npos ? n : i + 1;
        continue;
      }
      static const char* const kBlocks[] = {"br", "p",   "/p",  "div", "/div", "li",  "h1", "h2",
                                            "h3", "/h1", "/h2", "/h3", "tr",   "/tr", "br/"};
      for (const char* b : kBlocks)
        if (name == b) {
          out += '\n';
          break;
        }
      continue;
    }
    if (c == '&') {
      size_t semi = html.find(';', i);
      // An ampersand with no semicolon within 10 characters, or with an unknown name, is copied as
      // it stands.
      if (semi != std::string::npos && semi - i <= 10) {
        std::string ent = html.substr(i + 1, semi - i - 1);
        std::string rep;
        if (ent == "amp")
          rep = "&";
        else if (ent == "lt")
          rep = "<";
        else if (ent == "gt")
          rep = ">";
        else if (ent == "quot")
          rep = "\"";
        else if (ent == "apos")
          rep = "'";
        else if (ent == "nbsp")
          rep = " ";
        else if (!ent.empty() && ent[0] == '#') {
          uint32_t cp = 0;
          bool ok = ent.size() > 1;
          bool hex = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X');
          for (size_t k = hex ? 2 : 1; k < ent.size() && ok; ++k) {
            char d = ent[k];
            if (hex && std::isxdigit(static_cast<unsigned char>(d)))
              cp = cp * 16 + (std::isdigit(static_cast<unsigned char>(d))
                                  ? d - '0'
                                  : (std::tolower(d) - 'a' + 10));
            else if (!hex && std::isdigit(static_cast<unsigned char>(d)))
              cp = cp * 10 + (d - '0');
            else
              ok = false;
            // Checked after each digit, so cp never passes 0x10FFFF * 16 + 15 and cannot overflow
            // 32 bits.
            if (cp > 0x10FFFF) ok = false;
          }
          if (ok && cp != 0) appendUtf8(rep, cp);
        }
        if (!rep.empty()) {
          out += rep;
          i = semi + 1;
          continue;
        }
      }
    }
    out += (c == '\r' || c == '\t') ? ' ' : c;
    ++i;
  }
  // Fold blanks: one space inside a line, no blank runs at line ends, at most one empty line.
  std::string folded;
  // newlines counts the line breaks since the last visible character, and space marks a blank
  // still owed. The blank is written only when a visible character follows on the same line, so
  // trailing blanks and indentation vanish; four breaks in a row shrink to two.
  int newlines = 0;
  bool space = false;
  for (char c : out) {
    if (c == '\n') {
      space = false;
      if (!folded.empty() && newlines < 2) folded += '\n';
      ++newlines;
    } else if (c == ' ') {
      space = !folded.empty() && newlines == 0;
    } else {
      if (space) folded += ' ';
      space = false;
      newlines = 0;
      folded += c;
    }
  }
  while (!folded.empty() && folded.back() == '\n') folded.pop_back();
  return folded;
}

WebView::WebView() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  scroll_ = ScrollView::create();
  scroll_->setDirection(ScrollView::Direction::VERTICAL);
  Node::addChild(scroll_, 0);
  label_ = Label::createWithSystemFont("", fonts::kSystemFontName, 18);
  label_->setAnchorPoint(Vec2(0, 1));
  label_->setTextColor(Color4B(51, 51, 51, 255));
  scroll_->addChild(label_);
}

WebView::~WebView() {
  *alive_ = false;
}

WebView* WebView::create() {
  auto* w = new WebView();
  w->autorelease();
  return w;
}

void WebView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  scroll_->setContentSize(size);
  // The wrap width follows the view's width, so the current text is laid out again.
  show(text_);
}

void WebView::show(const std::string& text) {
  text_ = text;
  const Size& s = getContentSize();
  label_->setDimensions(std::max(0.0f, s.width - 20), 0);
  label_->setString(text);
  float h = label_->getContentSize().height + 20;
  scroll_->setInnerContainerSize(Size(s.width, h));
  // The label hangs from its top-left corner, 10 below the container's top. The height is read
  // back because the container is at least as tall as the view: a label 100 high in a view 300
  // high asks for 120, gets 300 and sits at y 290.
  label_->setPosition(10, scroll_->getInnerContainerSize().height - 10);
  scroll_->jumpToTop();
}

void WebView::loadURL(const std::string& url) {
  url_ = url;
  const std::string scheme = lower(url.substr(0, url.find(':')));
  if (scheme != "http" && scheme != "https") {
    // Only web pages: no local files or other schemes.
    logWarning("web view refuses %s: only http and https addresses load", url.c_str());
    ++generation_;  // a page still loading from before is no longer wanted
    loading_ = false;
    show("");
    if (onFail_) onFail_(this, url);
    return;
  }
  loading_ = true;
  show("");
  const unsigned gen = ++generation_;
  HttpRequest req;
  req.url = url;
  req.tag = "webview";
  req.connectTimeoutSeconds = 10;
  req.timeoutSeconds = 30;
  req.callback = [alive = alive_, w = this, gen](const HttpResponse& r) {
    if (!*alive || gen != w->generation_) return;
    RefPtr<WebView> hold(w);  // a callback may remove the view
    w->loading_ = false;
    if (!r.succeeded) {
      logWarning("web view could not load %s: %s (status %ld)", w->url_.c_str(), r.error.c_str(),
                 r.responseCode);
      w->show("");
      if (w->onFail_) w->onFail_(w, w->url_);
      return;
    }
    w->show(htmlToText(std::string(r.data.begin(), r.data.end())));
    if (w->onFinish_) w->onFinish_(w, w->url_);
  };
  Director::getInstance()->getHttpClient()->send(std::move(req));
}

void WebView::reload() {
  if (!url_.empty()) loadURL(url_);
}

}  // namespace engine::ui
