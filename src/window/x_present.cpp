#include "window/x_present.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

namespace biluo {
namespace {

// Whether the display takes the window's pixels as QImage::Format_RGB32 holds them: 32 bits, blue in the lowest byte.
bool TakesRgb32(xcb_connection_t* connection, uint32_t visual, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool packed = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
    if (formats.data->depth == depth) packed = formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
  }
  if (!packed) return false;
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
      for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem; xcb_visualtype_next(&types)) {
        if (types.data->visual_id != visual) continue;
        return types.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && types.data->red_mask == 0xff0000 &&
               types.data->green_mask == 0xff00 && types.data->blue_mask == 0xff;
      }
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<XPresenter> XPresenter::For(QWindow& window) {
  // Qt's own switch for a display whose shared memory cannot be trusted.
  if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || xcb_connection_has_error(connection)) return nullptr;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
  if (!extension || !extension->present) return nullptr;

  const auto id = static_cast<uint32_t>(window.winId());
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
  const bool fits = geometry && attributes && TakesRgb32(connection, attributes->visual, geometry->depth);
  const uint8_t depth = geometry ? geometry->depth : 0;
  std::free(geometry);
  std::free(attributes);
  if (!fits) return nullptr;
  return std::unique_ptr<XPresenter>(new XPresenter(connection, id, depth));
}

XPresenter::XPresenter(xcb_connection_t* connection, uint32_t window, uint8_t depth)
    : connection_(connection), window_(window), depth_(depth), context_(xcb_generate_id(connection)) {
  const uint32_t exposures = 0;
  xcb_create_gc(connection_, context_, window_, XCB_GC_GRAPHICS_EXPOSURES, &exposures);
}

XPresenter::~XPresenter() {
  Release();
  xcb_free_gc(connection_, context_);
  xcb_flush(connection_);
}

bool XPresenter::Make(QSize pixels) {
  const size_t bytes = size_t(pixels.width()) * pixels.height() * 4;
  memory_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (memory_ < 0) return false;
  void* address = shmat(memory_, nullptr, 0);
  const bool attached = address != reinterpret_cast<void*>(-1);
  segment_ = xcb_generate_id(connection_);
  xcb_generic_error_t* error =
      attached ? xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment_, memory_, 1)) : nullptr;
  // Gone once both sides let go of it, even if this process is killed.
  shmctl(memory_, IPC_RMID, nullptr);
  memory_ = -1;
  if (!attached || error) {
    std::free(error);
    if (attached) shmdt(address);
    return false;
  }
  bytes_ = static_cast<uchar*>(address);
  image_ = QImage(bytes_, pixels.width(), pixels.height(), pixels.width() * 4, QImage::Format_RGB32);
  return true;
}

void XPresenter::Release() {
  if (!bytes_) return;
  // The display keeps the memory mapped until it has handled the detaching, whatever this process does meanwhile.
  Forget();
  xcb_shm_detach(connection_, segment_);
  image_ = {};
  shmdt(bytes_);
  bytes_ = nullptr;
}

void XPresenter::Forget() {
  if (awaited_) xcb_discard_reply(connection_, answer_);
  awaited_ = false;
}

void XPresenter::Collect() {
  if (!awaited_) return;
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  // Long arrived, in the usual case: the display answers within a fraction of the time between two drawings.
  if (!xcb_poll_for_reply(connection_, answer_, &reply, &error)) {
    reply = xcb_get_input_focus_reply(connection_, {answer_}, &error);
  }
  std::free(reply);
  std::free(error);
  awaited_ = false;
}

QImage* XPresenter::BeginPaint(QSize pixels) {
  if (pixels != image_.size()) {
    Release();
    if (!Make(pixels)) return nullptr;
  }
  Collect();
  return &image_;
}

void XPresenter::Put(std::span<const QRect> parts) {
  const QRect whole = image_.rect();
  for (const QRect& unclipped : parts) {
    const QRect part = unclipped & whole;
    if (part.isEmpty()) continue;
    xcb_shm_put_image(connection_, window_, context_, whole.width(), whole.height(), part.x(), part.y(), part.width(),
                      part.height(), part.x(), part.y(), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
  }
  // The display handles its requests in order: its answer to this one says that it has read the picture.
  answer_ = xcb_get_input_focus(connection_).sequence;
  awaited_ = true;
  xcb_flush(connection_);
}

void XPresenter::Show(std::span<const QRect> parts) {
  if (bytes_) Put(parts);
}

void XPresenter::ShowAgain() {
  if (!bytes_) return;
  // The answer to this put comes after the one awaited.
  Forget();
  const QRect whole = image_.rect();
  Put(std::span(&whole, 1));
}

}  // namespace biluo
