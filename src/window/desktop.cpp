#include "window/desktop.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/node_data.h"
#include "engine/strings.h"
#include "window/canvas_window.h"
#include "window/colors.h"
#include "window/frame_clock.h"
#include "window/qt_audio.h"
#include "window/qt_http.h"
#include "window/resident.h"

namespace biluo {
namespace {

using namespace std::chrono_literals;

constexpr char kTitle[] = "碧落星澜";
constexpr char kIcon[] = "app/icon";
constexpr QSize kDefaultSize(540, 960);
constexpr QSize kSmallestSize(270, 480);
constexpr auto kUnseenInterval = 100ms;  // minimised, the same frames are run in fewer wakings
constexpr auto kTrimDelay = 500ms;
// How long after a change is drawn the pages of code and type that no longer run or draw are given back: often
// enough that the start's and a closed panel's do not stay, seldom enough that mapping again what runs costs nothing.
constexpr auto kGiveBackDelay = 20s;
// Set for a benchmark: the window then logs when it has first drawn a scene other than the first, in microseconds
// since the epoch, so that a script can time the launch from outside.
constexpr char kLaunchReport[] = "BILUO_REPORT_LAUNCH";

// Counts while the machine sleeps.
double BootSeconds() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

QSize FittedToScreen(QSize size, const QScreen& screen) {
  const QSize room = screen.availableSize() * 0.92;  // leaves room for the window's frame
  return size.boundedTo(size.scaled(room, Qt::KeepAspectRatio));
}

class DesktopDevice : public Device {
 public:
  DesktopDevice(QWindow& window, Materials& materials) : window_(window), materials_(materials) {}

  std::string Clipboard() override { return QGuiApplication::clipboard()->text().toStdString(); }
  void SetClipboard(const std::string& text) override {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  }
  void OpenInBrowser(const std::string& url) override { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }
  std::string CaptureScreen() override { return PaintPng(materials_); }
  void SetWindowSize(int width, int height) override {
    window_.resize(FittedToScreen({width, height}, *window_.screen()));
  }

 private:
  QWindow& window_;
  Materials& materials_;
};

// Needs no asset, since it may be their absence that it reports.
class MessageWindow : public QRasterWindow {
 public:
  explicit MessageWindow(QString message) : message_(std::move(message)) {
    setTitle(kTitle);
    resize(520, 180);
  }

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont font = GameFont();
    font.setPixelSize(20);
    painter.fillRect(QRect({}, size()), QColor(0x0d1318));
    painter.setFont(font);
    painter.setPen(QColor(0xe9e2d0));
    painter.drawText(QRect({}, size()).adjusted(24, 12, -24, -12), Qt::AlignCenter | Qt::TextWrapAnywhere, message_);
  }
  void mouseReleaseEvent(QMouseEvent*) override { close(); }

  QString message_;
};

// Calls `then` after each of the window's events that `matters` picks, and lets every event go on.
class EventWatch : public QObject {
 public:
  EventWatch(QWindow& window, std::function<bool(const QEvent&)> matters, std::function<void()> then)
      : window_(window), matters_(std::move(matters)), then_(std::move(then)) {
    window_.installEventFilter(this);
  }
  ~EventWatch() override { window_.removeEventFilter(this); }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (matters_(*event)) then_();
    return false;
  }

  QWindow& window_;
  std::function<bool(const QEvent&)> matters_;
  std::function<void()> then_;
};

// The player's input, which ends a still screen's longer sleeps at once.
bool IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Resize:
      return true;
    default:
      return false;
  }
}

// A stop asked of the process: a logout's SIGTERM, Ctrl-C in a terminal, the terminal closed. The handler only writes
// a byte into a pipe, which the event loop reads, and the game ends there as when its window is closed. Another signal
// meanwhile, as a wrapper passes on one that the group was sent too, asks nothing more.
class StopSignals {
 public:
  explicit StopSignals(std::function<void()> stop) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe for signals");
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, stop = std::move(stop)] {
      char byte;
      while (read(pipe_[0], &byte, 1) == 1) continue;
      stop();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    writeEnd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
  }

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  static inline volatile int writeEnd = -1;

  // Only what is safe in a signal handler.
  static void OnSignal(int) {
    const int saved = errno;
    // A full pipe holds a stop already.
    [[maybe_unused]] const bool told = writeEnd >= 0 && write(writeEnd, "", 1) == 1;
    errno = saved;
  }

  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(kSignals)]{};
};

// Qt warns at length and then aborts when it finds no display.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  Log("no display: the game needs a desktop to open its window on");
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

Desktop::Desktop() {
  static char name[] = "biluo";
  static char* arguments[] = {name, nullptr};
  static int count = 1;
  const QtMessageHandler usual = qInstallMessageHandler(EndWithoutDisplay);
  application_ = std::make_unique<QGuiApplication>(count, arguments);
  qInstallMessageHandler(usual);
  std::setlocale(LC_NUMERIC, "C");  // Qt has just adopted the user's
  // All is painted on the processor anyway, so a graphics context would only cost memory and time: the field editor's
  // window too.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

Desktop::~Desktop() = default;

void Desktop::Play(Settings settings, const std::string& firstScene, LocalServer local) {
  Materials materials;
  CanvasWindow window(materials);
  window.setTitle(kTitle);
  window.setMinimumSize(kSmallestSize);
  window.resize(FittedToScreen(kDefaultSize, *window.screen()));

  QtHttp http;
  if (local) http.ServeLocally(settings.server, std::move(local));
  QtAudio audio;
  DesktopDevice device(window, materials);
  Host host;
  const auto realTime = [start = BootSeconds()] { return BootSeconds() - start; };
  Engine engine(std::move(settings), {http, audio, device, host, realTime});
  engine.LoadScene(firstScene);
  engine.RunFrame();

  window.setIcon(QPixmap::fromImage(Pictures::Rasterise(kIcon, {128, 128}, Fit::Contain, 0, kWhite)));
  window.show();

  bool reportLaunch = std::getenv(kLaunchReport) != nullptr;
  std::string paintedScene = firstScene, drawnScene = firstScene;
  FrameClock clock;
  // The first frame ran before the window was made, and the login begins in the next: it is due at once.
  clock.Hurry(0);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setSingleShot(true);
  const double start = realTime();
  FramePace pace;
  // A reply is taken up at once: every request of the login would otherwise wait for the rest of a frame. What it
  // starts is then followed frame by frame, as after input.
  http.OnReply([&] {
    clock.Hurry(realTime() - start);
    pace.Input(realTime() - start);
    timer.start(0ms);
  });
  uint64_t drawnRevision = ScreenRevision();
  QTimer givingBack;
  givingBack.setSingleShot(true);
  givingBack.callOnTimeout([] { GiveBackIdlePages(); });
  timer.callOnTimeout([&] {
    const double now = realTime() - start;
    for (int due = clock.FramesDue(now); due > 0 && !engine.quitting(); --due) {
      RunGuarded("a frame", [&] { engine.RunFrame(); });
    }
    if (engine.quitting()) return QGuiApplication::exit();
    if (engine.sceneName() != std::exchange(paintedScene, engine.sceneName())) materials.pictures.Forget();
    // A new scene is drawn at once.
    const bool changed = ScreenRevision() != drawnRevision;
    const bool drawsNow = !changed || engine.sceneName() != drawnScene || pace.DrawsNow(now);
    if (window.isExposed() && drawsNow) {
      RunGuarded("drawing", [&] { window.Refresh(); });
      if (changed) pace.Drawn(now);
      if (changed && !givingBack.isActive()) givingBack.start(kGiveBackDelay);
    }
    if (window.isExposed() && engine.sceneName() != drawnScene) {
      drawnScene = engine.sceneName();
      // What was only needed to read the scene and its tables, and the scene before, is free by now: it goes back
      // to the system once the new scene is on the screen.
      QTimer::singleShot(kTrimDelay, [] {
        malloc_trim(0);
        GiveBackIdlePages();
      });
    }
    if (reportLaunch && window.isExposed() && engine.sceneName() != firstScene) {
      reportLaunch = false;
      const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
      Log(Cat("main scene drawn at ", std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count()));
    }
    if (drawsNow && std::exchange(drawnRevision, ScreenRevision()) != ScreenRevision()) pace.Changed(now);
    // Woken when the game next has something to do, not at a fixed interval, which would now and then miss a frame
    // by a little.
    if (!window.isExposed()) return timer.start(kUnseenInterval);
    const Due due = engine.NextDue();
    const double sinceStart = realTime() - start;
    const auto sleep = FramePace::Sleep(clock, sinceStart, {due.frames, due.realTime - start}, pace.ActivityAt(now));
    timer.start(drawsNow ? sleep : std::min(sleep, pace.UntilDrawn(sinceStart)));
  });
  const EventWatch input(window, IsInput, [&] {
    pace.Input(realTime() - start);
    if (timer.remainingTimeAsDuration() > FramePace::kFrameInterval) timer.start(0ms);
  });
  // Unseen, it is woken less often; seen again, at once.
  const EventWatch exposed(
      window, [&window](const QEvent& event) { return event.type() == QEvent::Expose && window.isExposed(); },
      [&timer] { timer.start(0ms); });
  // Closing the window ends the game, even while the field editor's window is open; a stop asked of the process
  // closes it.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  const EventWatch closed(
      window, [](const QEvent& event) { return event.type() == QEvent::Close; }, [] { QGuiApplication::exit(); });
  const StopSignals stops([&window] { window.close(); });
  timer.start(0ms);
  QGuiApplication::exec();
  // The game saves what was played since its last save.
  engine.End();
}

void Desktop::ShowMessage(const std::string& message) {
  MessageWindow window(QString::fromStdString(message));
  window.show();
  QTimer::singleShot(6s, &window, &QWindow::close);
  QGuiApplication::exec();
}

}  // namespace biluo
