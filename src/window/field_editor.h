#pragma once

#include <QObject>
#include <memory>

#include "window/painting.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace biluo {

// Typing, with the input method, a caret, selection and paste: a Qt Quick text input in a small window of its own,
// laid over the edited field inside the game's window.
class FieldEditor : public QObject {
  Q_OBJECT

 public:
  // `accept` is called when the player presses Enter, `escape` when Escape.
  FieldEditor(QWindow& host, Action accept, Action escape);
  ~FieldEditor() override;

  // Lies over that input field and shows its text; with null, goes away.
  void Follow(const Box* field, const Viewport& viewport);
  // Hands the field what the input method is still composing.
  void Commit();

 private Q_SLOTS:
  void PassOnText();
  void Accept() { accept_(); }

 private:
  bool Load();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QWindow& host_;
  Action accept_, escape_;
  // Made when a field is first edited: most runs never need them.
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickItem> input_;
  Node field_;
};

}  // namespace biluo
