// korvel-assets: bakes the game's art, font, particles and sounds.
//   korvel-assets --out DIR [--params DIR] [--manifest FILE] [--contact-sheet FILE.png] [--jobs N]
//                 [--stamps] [--art DIR] [--atlas BASE]
// With --out it writes everything under DIR, plus DIR/manifest.txt ("atlas<TAB>frame" per line,
// "-<TAB>path" for loose pictures). --manifest and --contact-sheet work with or without --out.
// --stamps prints each unit's number on its pictures, for reading the contact sheet; the game's
// pictures are baked without. --art DIR lets the files there draw their frames (see applyArtFiles);
// --atlas BASE bakes that one atlas alone, for trying a picture quickly.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "tools/assetgen/gen.h"

using namespace assetgen;

namespace {

std::string manifestText(const Manifest& m) {
  std::string t;
  for (const Atlas& a : m.atlases)
    for (const Frame& f : a.frames) {
      t += a.base + "\t" + f.name + "\n";
      for (const std::string& alias : f.aliases) t += a.base + "\t" + alias + "\n";
    }
  for (const Loose& l : m.loose) t += "-\t" + l.path + "\n";
  return t;
}

int usage() {
  std::fprintf(
      stderr,
      "usage: korvel-assets [--out DIR] [--params DIR] [--manifest FILE] [--contact-sheet FILE.png]"
      " [--jobs N] [--stamps] [--art DIR] [--atlas BASE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, manifestPath, sheetPath, paramsDir, artDir, onlyAtlas;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--stamps") {
      options().stamps = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    if (a == "--out")
      out = argv[++i];
    else if (a == "--manifest")
      manifestPath = argv[++i];
    else if (a == "--contact-sheet")
      sheetPath = argv[++i];
    else if (a == "--params")
      paramsDir = argv[++i];
    else if (a == "--art")
      artDir = argv[++i];
    else if (a == "--atlas")
      onlyAtlas = argv[++i];
    else if (a == "--jobs")
      jobs = unsigned(std::max(1, std::atoi(argv[++i])));
    else
      return usage();
  }
  if (out.empty() && manifestPath.empty() && sheetPath.empty()) return usage();

  if (!paramsDir.empty()) {
    std::string error;
    if (!loadTables(paramsDir, error)) {
      std::fprintf(stderr, "korvel-assets: %s\n", error.c_str());
      return 1;
    }
  }
  Manifest manifest = buildManifest();
  std::string artError;
  if (!applyArtFiles(manifest, artDir, artError)) {
    std::fprintf(stderr, "korvel-assets: %s\n", artError.c_str());
    return 1;
  }
  if (!onlyAtlas.empty()) {
    std::erase_if(manifest.atlases, [&](const Atlas& a) { return a.base != onlyAtlas; });
    if (manifest.atlases.empty()) {
      std::fprintf(stderr, "korvel-assets: no atlas %s\n", onlyAtlas.c_str());
      return 1;
    }
    manifest.loose.clear();
  }
  std::string mtext = manifestText(manifest);
  if (!manifestPath.empty() && !writeText(manifestPath, mtext)) {
    std::fprintf(stderr, "korvel-assets: cannot write %s\n", manifestPath.c_str());
    return 1;
  }
  if (out.empty() && sheetPath.empty()) return 0;

  // One task per atlas, loose picture, sound, plus the font and the particles; biggest first.
  std::vector<std::pair<std::string, Image>> pages(manifest.atlases.size() + 1);
  std::vector<std::function<bool()>> tasks;
  bool wantPages = !sheetPath.empty();
  bool everything = onlyAtlas.empty();
  for (size_t i = 0; i < soundList().size() && !out.empty() && everything; ++i)
    if (soundList()[i].seconds > 5) tasks.push_back([&, i] { return writeSound(out, i); });
  for (size_t i = 0; i < manifest.atlases.size(); ++i)
    tasks.push_back([&, i] {
      pages[i].first = manifest.atlases[i].base;
      return writeAtlas(out, manifest.atlases[i], wantPages ? &pages[i].second : nullptr);
    });
  if (everything)
    tasks.push_back([&] {
      pages.back().first = "fonts/Makinas-Scrap-5";
      return writeFont(out, wantPages ? &pages.back().second : nullptr);
    });
  if (!out.empty() && everything) {
    for (size_t i = 0; i < soundList().size(); ++i)
      if (soundList()[i].seconds <= 5) tasks.push_back([&, i] { return writeSound(out, i); });
    for (const Loose& l : manifest.loose)
      tasks.push_back(
          [&out, &l] { return writePng(out + "/" + l.path, render(l.w, l.h, l.paint, l.grey)); });
    tasks.push_back([&] { return writeParticles(out, nullptr); });
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::min<size_t>(jobs, tasks.size()); ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < tasks.size();)
        if (!tasks[i]()) failed = true;
    });
  for (std::thread& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "korvel-assets: some outputs could not be written\n");
    return 1;
  }
  if (!out.empty() && everything && !writeText(out + "/manifest.txt", mtext)) return 1;
  if (!sheetPath.empty()) {
    // The loose pictures: the big ones on a page each, the small ones side by side on one page.
    std::vector<Image> small;
    int smallW = 0, smallH = 0;
    for (const Loose& l : manifest.loose) {
      Image img = render(l.w, l.h, l.paint, l.grey);
      if (l.w * l.h >= 256 * 256) {
        pages.push_back({l.path, std::move(img)});
        continue;
      }
      smallW += img.w + 8;
      smallH = std::max(smallH, img.h);
      small.push_back(std::move(img));
    }
    Image strip;
    strip.w = std::max(1, smallW);
    strip.h = std::max(1, smallH);
    strip.px.assign(size_t(strip.w) * strip.h, 0);
    int x = 0;
    for (const Image& img : small) {
      for (int y = 0; y < img.h; ++y)
        std::copy_n(&img.px[size_t(y) * img.w], img.w, &strip.px[size_t(y) * strip.w + x]);
      x += img.w + 8;
    }
    pages.push_back({"small loose pictures", std::move(strip)});
    for (int bg : {0, 9})
      pages.push_back({"battle preview bg " + std::to_string(bg), battlePreview(manifest, bg)});
  }
  if (!sheetPath.empty() && !writeContactSheet(sheetPath, pages)) {
    std::fprintf(stderr, "korvel-assets: cannot write %s\n", sheetPath.c_str());
    return 1;
  }
  return 0;
}
