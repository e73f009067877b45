#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/log.h"

namespace engine {

namespace {

// Transfers running at once; more wait in the queue.
constexpr size_t kMaxActive = 4;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Callbacks stay on the main thread, keyed by request id: the worker only sees URLs and
// timeouts, so whatever a callback holds is never copied or destroyed off the main thread.
struct HttpClient::Impl {
  struct Queued {
    HttpRequest request;  // without its callback
    uint64_t id;
    uint64_t generation;
  };
  struct Transfer {
    CURL* easy = nullptr;
    HttpRequest request;
    HttpResponse response;
    uint64_t id = 0;
    uint64_t generation = 0;
    char errorText[CURL_ERROR_SIZE] = {};
  };
  struct Done {
    uint64_t id;
    HttpResponse response;
  };

  CURLM* multi = nullptr;
  std::thread worker;

  // Shared between the main thread and the worker.
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable answered;  // a reply joined `done`
  std::deque<Queued> queued;
  std::deque<Done> done;
  uint64_t generation = 0;  // bumped by cancelAll: older transfers are aborted
  uint64_t nextId = 1;
  bool stopping = false;

  // Callbacks of the requests not answered yet (called and destroyed on the main thread only).
  std::map<uint64_t, std::function<void(const HttpResponse&)>> callbacks;

  // Worker only.
  std::map<CURL*, std::unique_ptr<Transfer>> active;

  Impl() {
    globalInit();
    multi = curl_multi_init();
    worker = std::thread([this] { run(); });
  }

  ~Impl() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      ++generation;
    }
    poke();
    worker.join();
    curl_multi_cleanup(multi);
  }

  void poke() {
    wake.notify_all();
    if (multi) curl_multi_wakeup(multi);
  }

  // Returning less than was given makes libcurl stop the transfer: a reply past its cap is
  // never held in memory.
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::vector<char>& body = t->response.data;
    if (n > t->request.maxBodyBytes || body.size() > t->request.maxBodyBytes - n) {
      t->response.tooLarge = true;
      return 0;
    }
    body.insert(body.end(), data, data + n);
    return n;
  }

  void start(Queued q) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(q.request);
    t->id = q.id;
    t->generation = q.generation;
    t->response.tag = t->request.tag;
    CURL* easy = curl_easy_init();
    if (!easy) {
      t->response.error = "cannot create a transfer";
      finish(*t);
      return;
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in a thread
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::max(0L, t->request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, std::max(0L, t->request.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Certificates are always checked: these are libcurl's defaults, stated so they stay so.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    // A declared length past the cap is refused before any byte arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(t->request.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      t->response.error = "cannot start the transfer";
      curl_easy_cleanup(easy);
      t->easy = nullptr;
      finish(*t);
      return;
    }
    active[easy] = std::move(t);
  }

  void finish(Transfer& t) {
    std::lock_guard<std::mutex> lock(mutex);
    if (t.generation != generation) return;  // cancelled meanwhile
    done.push_back({t.id, std::move(t.response)});
    answered.notify_all();
  }

  // With the lock held: whether every request with a callback has its reply in `done`.
  bool allAnswered() const {
    size_t ready = 0;
    for (const auto& d : done) ready += callbacks.count(d.id);
    return ready == callbacks.size();
  }

  void complete(CURL* easy, CURLcode result) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    Transfer& t = *it->second;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    t.response.responseCode = code;
    if (result == CURLE_FILESIZE_EXCEEDED) t.response.tooLarge = true;
    if (t.response.tooLarge) {
      t.response.error = "reply larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
      t.response.data.clear();
      t.response.data.shrink_to_fit();
    } else if (result != CURLE_OK) {
      t.response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    } else if (code < 200 || code >= 300) {
      t.response.error = "HTTP status " + std::to_string(code);
    }
    t.response.succeeded = result == CURLE_OK && !t.response.tooLarge && code >= 200 && code < 300;
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    finish(t);
    active.erase(it);
  }

  // Aborts transfers of an older generation (removing a handle stops its transfer).
  void dropStale(uint64_t current) {
    for (auto it = active.begin(); it != active.end();) {
      if (it->second->generation != current) {
        curl_multi_remove_handle(multi, it->first);
        curl_easy_cleanup(it->first);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
  }

  void run() {
    for (;;) {
      std::deque<Queued> toStart;
      uint64_t current;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (active.empty()) wake.wait(lock, [this] { return stopping || !queued.empty(); });
        if (stopping) break;
        current = generation;
        while (!queued.empty() && active.size() + toStart.size() < kMaxActive) {
          toStart.push_back(std::move(queued.front()));
          queued.pop_front();
        }
      }
      dropStale(current);
      for (auto& q : toStart) start(std::move(q));

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
      }
      if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    active.clear();
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(HttpRequest request) {
  auto callback = std::move(request.callback);
  request.callback = nullptr;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const uint64_t id = impl_->nextId++;
    impl_->callbacks[id] = std::move(callback);
    impl_->queued.push_back({std::move(request), id, impl_->generation});
  }
  impl_->poke();
}

bool HttpClient::awaitResponses(double maxSeconds) {
  std::unique_lock<std::mutex> lock(impl_->mutex);
  return impl_->answered.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)),
                                  [this] { return impl_->allAnswered(); });
}

void HttpClient::dispatchResponses() {
  std::deque<Impl::Done> ready;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ready.swap(impl_->done);
  }
  for (auto& d : ready) {
    std::function<void(const HttpResponse&)> callback;
    {
      // A callback may cancel everything: the replies after it then find no callback.
      std::lock_guard<std::mutex> lock(impl_->mutex);
      auto it = impl_->callbacks.find(d.id);
      if (it == impl_->callbacks.end()) continue;
      callback = std::move(it->second);
      impl_->callbacks.erase(it);
    }
    if (callback) callback(d.response);
  }
}

void HttpClient::cancelAll() {
  std::map<uint64_t, std::function<void(const HttpResponse&)>> dropped;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ++impl_->generation;
    impl_->queued.clear();
    impl_->done.clear();
    dropped.swap(impl_->callbacks);
  }
  impl_->poke();
  // `dropped` goes here, on the main thread and outside the lock: a destructor may send again.
}

size_t HttpClient::pendingCount() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->callbacks.size();
}

}  // namespace engine
