// Pictures drawn as files: assets/art/<atlas>/<frame>.svg (or .png) replaces the frame's painter,
// so an artist can swap any picture without touching the code. Loose pictures answer to their
// path: assets/art/op/loading_bar_0.svg.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>
#include <map>
#include <memory>

#include "tools/assetgen/gen.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

std::string stem(const std::string& name) {
  const std::string png = ".png";
  if (name.size() > png.size() && name.compare(name.size() - png.size(), png.size(), png) == 0)
    return name.substr(0, name.size() - png.size());
  return name;
}

std::string leaf(const std::string& base) {
  return base.substr(base.find_last_of('/') + 1);
}

// Parses the SVG now, so a broken file stops the bake before any painting starts.
bool svgPainter(const std::string& path, Painter& out, std::string& error) {
  GError* err = nullptr;
  RsvgHandle* raw = rsvg_handle_new_from_file(path.c_str(), &err);
  if (!raw) {
    error = path + ": " + (err ? err->message : "not an SVG picture");
    if (err) g_error_free(err);
    return false;
  }
  std::shared_ptr<RsvgHandle> handle(raw, [](RsvgHandle* h) { g_object_unref(h); });
  gboolean hasW, hasH, hasBox;
  RsvgLength w, h;
  RsvgRectangle box;
  rsvg_handle_get_intrinsic_dimensions(raw, &hasW, &w, &hasH, &h, &hasBox, &box);
  // Without a viewBox only an absolute width and height say what to scale (a missing one reads
  // as 100 %).
  bool sized = hasW && hasH && w.unit != RSVG_UNIT_PERCENT && h.unit != RSVG_UNIT_PERCENT;
  if (!hasBox && !sized) {
    error = path + ": needs a viewBox (or a width and height) to be scaled to its frame";
    return false;
  }
  // One trial render finds faults the parser lets through (a bad reference, a broken filter).
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(s);
  RsvgRectangle view{0, 0, 8, 8};
  bool ok = rsvg_handle_render_document(raw, cr, &view, &err);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  if (!ok) {
    error = path + ": " + (err ? err->message : "cannot be drawn");
    if (err) g_error_free(err);
    return false;
  }
  out = [handle](cairo_t* cr, double w, double h) {
    RsvgRectangle view{0, 0, w, h};
    rsvg_handle_render_document(handle.get(), cr, &view, nullptr);
  };
  return true;
}

bool pngPainter(const std::string& path, Painter& out, std::string& error) {
  cairo_surface_t* raw = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(raw) != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(cairo_surface_status(raw));
    cairo_surface_destroy(raw);
    return false;
  }
  std::shared_ptr<cairo_surface_t> img(raw, cairo_surface_destroy);
  out = [img](cairo_t* cr, double w, double h) {
    int iw = cairo_image_surface_get_width(img.get()),
        ih = cairo_image_surface_get_height(img.get());
    cairo_save(cr);
    cairo_scale(cr, w / iw, h / ih);
    cairo_set_source_surface(cr, img.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // edges stay opaque
    cairo_paint(cr);
    cairo_restore(cr);
  };
  return true;
}

}  // namespace

bool applyArtFiles(Manifest& m, const std::string& artDir, std::string& error) {
  std::error_code ec;
  if (artDir.empty() || !fs::is_directory(artDir, ec)) return true;
  std::map<std::string, Painter*> painters;  // "<atlas>/<frame>" or the loose path, no ".png"
  for (Atlas& a : m.atlases)
    for (Frame& f : a.frames) painters[leaf(a.base) + "/" + stem(f.name)] = &f.paint;
  for (Loose& l : m.loose) painters[stem(l.path)] = &l.paint;

  std::map<std::string, std::string> files;  // key -> file
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(artDir, ec)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), artDir);
    std::string ext = rel.extension().string();
    if (ext != ".svg" && ext != ".png") continue;  // notes, editor backups
    std::string key = (rel.parent_path() / rel.stem()).generic_string();
    if (!painters.count(key)) {
      error = e.path().string() + ": names no frame (assets/art/<atlas>/<frame>.svg)";
      return false;
    }
    if (files.count(key)) {
      error = e.path().string() + ": " + files[key] + " draws the same frame";
      return false;
    }
    files[key] = e.path().string();
  }
  if (ec) {
    error = artDir + ": " + ec.message();
    return false;
  }
  for (const auto& [key, path] : files) {
    Painter p;
    bool ok = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0
                  ? svgPainter(path, p, error)
                  : pngPainter(path, p, error);
    if (!ok) return false;
    *painters[key] = std::move(p);
  }
  return true;
}

}  // namespace assetgen
