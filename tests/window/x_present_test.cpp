#include "window/x_present.h"

#include <gmock/gmock.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>
#include <cstdlib>
#include <random>

namespace biluo {
namespace {

// An X display to show on, or null. Qt ends the process where it finds none, so one is looked for first.
QGuiApplication* XApplication() {
  static QGuiApplication* const application = []() -> QGuiApplication* {
    if (QGuiApplication::instance()) return nullptr;
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool reached = !xcb_connection_has_error(probe);
    xcb_disconnect(probe);
    if (!reached) return nullptr;
    static char name[] = "biluo", option[] = "-platform", platform[] = "xcb";
    static char* arguments[] = {name, option, platform, nullptr};
    static int count = 3;
    return new QGuiApplication(count, arguments);
  }();
  return application;
}

// The window's pixels as the display holds them.
QImage Shown(const QWindow& window, QSize size) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_get_image_reply_t* reply = xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window.winId()), 0, 0,
                    size.width(), size.height(), ~0u),
      nullptr);
  if (!reply) return {};
  QImage image(xcb_get_image_data(reply), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
  image = image.copy();
  std::free(reply);
  return image;
}

// Fills the window with another colour, as the display may when it was hidden.
void Cover(const QWindow& window, QSize size) {
  xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const auto id = static_cast<xcb_drawable_t>(window.winId());
  const xcb_gcontext_t context = xcb_generate_id(connection);
  const uint32_t green = 0x00ff00;
  xcb_create_gc(connection, context, id, XCB_GC_FOREGROUND, &green);
  const xcb_rectangle_t whole{0, 0, uint16_t(size.width()), uint16_t(size.height())};
  xcb_poly_fill_rectangle(connection, id, context, 1, &whole);
  xcb_free_gc(connection, context);
}

class XPresent : public testing::Test {
 protected:
  void SetUp() override {
    if (!XApplication()) {
      // The run that is given a display of its own must not pass by skipping.
      if (std::getenv("BILUO_TEST_HAS_DISPLAY")) FAIL() << "no X display";
      GTEST_SKIP() << "no X display";
    }
    window = std::make_unique<QWindow>();
    window->setSurfaceType(QSurface::RasterSurface);
    window->setFlags(Qt::FramelessWindowHint);
    window->resize(size);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window->isExposed());
    presenter = XPresenter::For(*window);
    ASSERT_TRUE(presenter);
  }

  QSize size{160, 120};
  std::unique_ptr<QWindow> window;
  std::unique_ptr<XPresenter> presenter;  // let go before the window
};

// After any run of drawings of a few parts each, what the picture holds outside the next one's parts, and what the
// window shows, is what was painted last everywhere.
TEST_F(XPresent, ShowsWhatWasPaintedLastWhereverItWasPainted) {
  for (QSize pixels : {size, QSize(150, 110)}) {
    QImage expected(pixels, QImage::Format_RGB32);
    expected.fill(Qt::black);
    std::mt19937 dice(pixels.width());
    for (int drawing = 0; drawing < 60; ++drawing) {
      std::vector<QRect> parts;
      if (drawing == 0) {
        parts = {QRect(QPoint(), pixels)};  // a new size is painted whole
      } else {
        for (int count = 1 + dice() % 3; count > 0; --count) {
          // Parts may reach beyond the picture, as the canvas's edges do.
          const int x = int(dice() % pixels.width()) - 5, y = int(dice() % pixels.height()) - 5;
          parts.emplace_back(x, y, 1 + dice() % 60, 1 + dice() % 50);
        }
      }
      QImage* image = presenter->BeginPaint(pixels);
      ASSERT_TRUE(image);
      ASSERT_EQ(image->size(), pixels);
      if (drawing > 0) {
        QImage outside = image->copy();
        QImage wanted = expected.copy();
        for (QImage* picture : {&outside, &wanted}) {
          QPainter blank(picture);
          for (const QRect& part : parts) blank.fillRect(part, Qt::magenta);
        }
        ASSERT_EQ(outside, wanted) << "drawing " << drawing << " at " << pixels.width() << "x" << pixels.height();
      }
      const QColor colour = QColor::fromRgb(dice() | 0xff000000u);
      for (QImage* picture : {image, &expected}) {
        QPainter painter(picture);
        for (const QRect& part : parts) painter.fillRect(part, colour);
      }
      presenter->Show(parts);
      if (drawing % 10 == 9) {
        EXPECT_EQ(Shown(*window, pixels), expected) << "drawing " << drawing;
      }
    }
    // Coming back into view puts the whole picture again, over whatever the window held meanwhile.
    Cover(*window, pixels);
    ASSERT_NE(Shown(*window, pixels), expected);
    presenter->ShowAgain();
    EXPECT_EQ(Shown(*window, pixels), expected);
  }
}

}  // namespace
}  // namespace biluo
