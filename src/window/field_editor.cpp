/*
 * Edits a field of the canvas through a Qt Quick text input in a child window laid over it. Follow
 * carries place, look and text from the field to the input, and PassOnText carries the player's
 * typing back. Both rest on field_, the node being edited: while it is empty, typing and commits
 * go nowhere.
 */
#include "window/field_editor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "engine/errors.h"
#include "engine/services.h"
#include "window/colors.h"

namespace biluo {
namespace {

// The limit is high enough for a pasted save.
constexpr char kTextInput[] = R"(
import QtQuick
TextInput {
  clip: true
  selectByMouse: true
  maximumLength: 4000000
  verticalAlignment: TextInput.AlignVCenter
  renderType: TextInput.NativeRendering
})";

}  // namespace

FieldEditor::FieldEditor(QWindow& host, Action accept, Action escape)
    : host_(host), accept_(std::move(accept)), escape_(std::move(escape)) {}

FieldEditor::~FieldEditor() {
  input_.reset();  // before its window
}

bool FieldEditor::Load() {
  // The engine stays after a failure too, so a component that cannot be made is tried and reported
  // once, and later calls just return false.
  if (qml_) return input_ != nullptr;
  window_ = std::make_unique<QQuickWindow>();
  window_->setParent(&host_);
  window_->installEventFilter(this);
  qml_ = std::make_unique<QQmlEngine>();
  QQmlComponent component(qml_.get());
  component.setData(kTextInput, {});
  input_.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!input_) {
    ReportError("cannot edit text: " + component.errorString().simplified().toStdString());
    return false;
  }
  // Sets only the visual parent; input_ still owns the item.
  input_->setParentItem(window_->contentItem());
  input_->setProperty("selectionColor", ToQt(ThemeColor("gold")));
  input_->setProperty("selectedTextColor", ToQt(ThemeColor("ground")));
  // textEdited comes from the player's edits, not from setting the property, so text that Follow
  // writes is not passed back as a change.
  connect(input_.get(), SIGNAL(textEdited()), this, SLOT(PassOnText()));
  connect(input_.get(), SIGNAL(accepted()), this, SLOT(Accept()));
  return true;
}

void FieldEditor::Follow(const Box* field, const Viewport& viewport) {
  if (!field) {
    field_ = {};
    if (window_ && window_->isVisible()) {
      window_->hide();
      // Gives the keyboard back to the game's window.
      host_.requestActivate();
    }
    return;
  }
  if (!Load()) return;
  const QRect place = viewport.FromCanvas(field->inner() & field->clip).toRect();
  QFont font = GameFont();
  // At least 1, since Qt refuses a pixel size of zero: size 30 at field scale 1 and viewport scale
  // 0.5 gives 15.
  font.setPixelSize(std::max(qRound(field->style.size * field->scale * viewport.scale), 1));
  // The window cannot let the field show through, so it takes the field's colour.
  const Color ground = field->look->background.alpha ? field->look->background : ThemeColor("ground");
  window_->setColor(ToQt(ground));
  window_->setGeometry(place);
  input_->setPosition({});
  input_->setSize(place.size());
  input_->setProperty("font", font);
  input_->setProperty("color", ToQt(field->style.color));
  const Qt::AlignmentFlag alignment = field->style.align == Align::Center ? Qt::AlignHCenter
                                      : field->style.align == Align::End  ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
  input_->setProperty("horizontalAlignment", static_cast<int>(alignment));
  // The game may have changed the text, as a listener that holds a number within its bounds does.
  const QString text = QString::fromStdString(field->data().text);
  // Left alone when equal, as after the player's own typing, so that caret and selection stay put.
  if (input_->property("text").toString() != text) input_->setProperty("text", text);
  // Only a change of field shows the window, takes the focus and puts the caret at the end;
  // further calls for the same field just update it.
  if (std::exchange(field_, field->node) != field->node) {
    window_->show();
    window_->requestActivate();
    input_->setProperty("cursorPosition", text.size());
    input_->forceActiveFocus();
  }
}

bool FieldEditor::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    escape_();
    // Stops the key here, before the text input gets it.
    return true;
  }
  return false;
}

void FieldEditor::Commit() {
  // The composed text enters the input as an edit and reaches the field through PassOnText.
  if (field_) QGuiApplication::inputMethod()->commit();
}

void FieldEditor::PassOnText() {
  if (field_) field_.input().Change(input_->property("text").toString().toStdString());
}

}  // namespace biluo
