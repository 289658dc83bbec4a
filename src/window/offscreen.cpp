#include "window/offscreen.h"

#include <QGuiApplication>

#include "engine/errors.h"

namespace biluo {

Materials& OffscreenMaterials() {
  // Never freed: Qt cannot be shut down safely from a static destructor.
  static Materials* const materials = [] {
    static char name[] = "biluo", option[] = "-platform", platform[] = "offscreen";
    static char* arguments[] = {name, option, platform, nullptr};
    static int count = 3;
    // Qt's remarks about the desktop session, which is not used, would clutter a tool's output.
    const QtMessageHandler usual = qInstallMessageHandler([](QtMsgType type, const auto&, const QString& message) {
      if (type == QtFatalMsg) Log(message.toStdString());
    });
    if (!QGuiApplication::instance()) new QGuiApplication(count, arguments);
    qInstallMessageHandler(usual);
    return new Materials;
  }();
  return *materials;
}

}  // namespace biluo
