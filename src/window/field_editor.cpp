#include "window/field_editor.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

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

FieldEditor::FieldEditor(QQuickItem& holder, Action accept) : holder_(holder), accept_(std::move(accept)) {}
FieldEditor::~FieldEditor() = default;

bool FieldEditor::Load() {
  if (qml_) return input_ != nullptr;
  qml_ = std::make_unique<QQmlEngine>();
  QQmlComponent component(qml_.get());
  component.setData(kTextInput, {});
  input_.reset(qobject_cast<QQuickItem*>(component.create()));
  if (!input_) {
    ReportError("cannot edit text: " + component.errorString().simplified().toStdString());
    return false;
  }
  input_->setParentItem(&holder_);
  input_->setProperty("selectionColor", ToQt(ThemeColor("gold")));
  input_->setProperty("selectedTextColor", ToQt(ThemeColor("ground")));
  connect(input_.get(), SIGNAL(textEdited()), this, SLOT(PassOnText()));
  connect(input_.get(), SIGNAL(accepted()), this, SLOT(Accept()));
  return true;
}

void FieldEditor::Follow(const Box* field, const Viewport& viewport) {
  if (!field) {
    field_ = {};
    if (input_ && input_->isVisible()) {
      input_->setVisible(false);
      holder_.forceActiveFocus();
    }
    return;
  }
  if (!Load()) return;
  const QRectF place = viewport.FromCanvas(field->inner() & field->clip);
  QFont font = GameFont();
  font.setPixelSize(std::max(qRound(field->style.size * field->scale * viewport.scale), 1));
  input_->setPosition(place.topLeft().toPoint());
  input_->setSize(place.size());
  input_->setProperty("font", font);
  input_->setProperty("color", ToQt(field->style.color));
  const Qt::AlignmentFlag alignment = field->style.align == Align::Center ? Qt::AlignHCenter
                                      : field->style.align == Align::End  ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
  input_->setProperty("horizontalAlignment", static_cast<int>(alignment));
  // The game may have changed the text, as a listener that holds a number within its bounds does.
  const QString text = QString::fromStdString(field->data().text);
  if (input_->property("text").toString() != text) input_->setProperty("text", text);
  if (std::exchange(field_, field->node) != field->node) {
    input_->setVisible(true);
    input_->setProperty("cursorPosition", text.size());
    input_->forceActiveFocus();
  }
}

void FieldEditor::Commit() {
  if (field_) QGuiApplication::inputMethod()->commit();
}

void FieldEditor::PassOnText() {
  if (field_) field_.input().Change(input_->property("text").toString().toStdString());
}

}  // namespace biluo
