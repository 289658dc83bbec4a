#pragma once

#include <QObject>
#include <memory>

#include "window/painting.h"

class QQmlEngine;
class QQuickItem;

namespace biluo {

// Typing, with the input method, a caret, selection and paste: a Qt Quick text input laid over the edited field.
class FieldEditor : public QObject {
  Q_OBJECT

 public:
  // `accept` is called when the player presses Enter.
  FieldEditor(QQuickItem& holder, Action accept);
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

  QQuickItem& holder_;
  Action accept_;
  // Made when a field is first edited: most runs never need them.
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickItem> input_;
  Node field_;
};

}  // namespace biluo
