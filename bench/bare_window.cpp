// The peer for the window's memory: a bare Qt Quick window with one text, drawn by the same software renderer at the
// game's size. It runs until it is killed.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

int main(int argc, char** argv) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication application(argc, argv);
  QQuickWindow window;
  window.resize(540, 960);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nText { text: \"碧落星澜\"; font.pixelSize: 32 }", {});
  const std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
  if (!text) return 1;
  text->setParentItem(window.contentItem());
  window.show();
  return QGuiApplication::exec();
}
