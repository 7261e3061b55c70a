/*
 * Shows a TForm2 as a modal Qt dialog and returns the result the form ends with. The form holds
 * the state and the widgets only mirror it: a Binding copies a control's bounds, flags and content
 * into its widget on every change, while user signals and focus moves go back as calls on the
 * model. An event filter carries the focus and the arrow keys. The constructor builds and binds
 * the widgets first, then sets the tab order and the initial focus from the list gathered on the
 * way. Pressing a button can set the form's ModalResult, which closes the dialog.
 */
#include "ui/qt/QtNewGameDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), text.size());
}

void Place(QWidget& widget, const vcl::TWinControl& control) {
  const vcl::TBounds& b = control.Bounds();
  widget.setGeometry(b.Left, b.Top, b.Width, b.Height);
}

// Mirrors one model control into its widget whenever the control changes.
class Binding : public vcl::TView {
public:
  // Registers with the control, then updates once, so that the widget shows the model's state from
  // the start. The destructor unregisters, because the control belongs to the form and outlives
  // the dialog.
  Binding(vcl::TWinControl& control, std::function<void()> update)
      : Control(control), Update(std::move(update)) {
    Control.SetView(this);
    Update();
  }
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;
  ~Binding() override { Control.SetView(nullptr); }
  void Changed() override { Update(); }

private:
  vcl::TWinControl& Control;
  std::function<void()> Update;
};

class QtNewGameDialog : public QDialog {
public:
  QtNewGameDialog(TForm2& form, QWidget* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void AddLabel(vcl::TLabel& label, const char* name);
  void AddComboBox();
  void AddSpinEdit(vcl::TSpinEdit& edit, const char* name);
  void AddCheckBox();
  QPushButton* AddButton(vcl::TButton& button, const char* name);
  // A widget that takes the focus stands for its control: the model learns of every
  // move of the focus, which is where the fields' exit handling runs.
  void Track(QWidget& focusWidget, vcl::TWinControl& control);
  void Press(vcl::TButton& button);
  void Bind(vcl::TWinControl& control, QWidget& widget, std::function<void()> update);

  TForm2& Form;
  // For a spin edit the widget here is the inner line edit, which gets the focus events, not the
  // box around it.
  std::vector<std::pair<QWidget*, vcl::TWinControl*>> Focusable;
  std::vector<std::pair<QLineEdit*, vcl::TSpinEdit*>> SpinEdits;
  // Destroyed with the dialog's members, before the QDialog base deletes the child widgets, so no
  // model change can reach a widget that is gone.
  std::vector<std::unique_ptr<Binding>> Bindings;
};

QtNewGameDialog::QtNewGameDialog(TForm2& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowStaysOnTopHint),
      Form(form) {
  setObjectName("TForm2");
  setWindowTitle(FromUtf8(Form.Caption));
  QFont font = QApplication::font();
  // In pixels, like the form's size and the controls' bounds, so that text and layout keep their
  // proportions.
  font.setPixelSize(TForm2::FontHeight);
  setFont(font);
  setFixedSize(TForm2::ClientWidth, TForm2::ClientHeight);

  AddLabel(Form.Label1, "Label1");
  AddLabel(Form.Label2, "Label2");
  AddComboBox();
  AddSpinEdit(Form.SpinEdit2, "SpinEdit2");
  AddLabel(Form.Label3, "Label3");
  AddLabel(Form.Label4, "Label4");
  AddSpinEdit(Form.SpinEdit1, "SpinEdit1");
  AddSpinEdit(Form.SpinEdit3, "SpinEdit3");
  AddCheckBox();
  QPushButton* ok = AddButton(Form.Button2, "Button2");
  AddButton(Form.Button1, "Button1");
  // Enter accepts wherever the focus is, the Cancel button aside; the field being
  // edited is still left (and checked) first, through Press.
  ok->setDefault(true);

  // Needs Focusable complete, so it runs after all the Add calls. Widgets are chained pairwise; a
  // control without a tracked widget is skipped and the chain joins its neighbours.
  QWidget* previous = nullptr;
  for (vcl::TWinControl* control : Form.TabOrder()) {
    for (const auto& [widget, tracked] : Focusable) {
      if (tracked == control) {
        if (previous != nullptr) {
          QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
      }
    }
  }
  // The dialog is not shown yet: Qt remembers the focus widget and sends FocusIn once the window
  // is active, and the event filter then tells the form.
  for (const auto& [widget, control] : Focusable) {
    if (control == Form.ActiveControl()) {
      widget->setFocus(Qt::OtherFocusReason);
    }
  }
}

void QtNewGameDialog::Bind(vcl::TWinControl& control, QWidget& widget,
                           std::function<void()> update) {
  QWidget* target = &widget;
  const vcl::TWinControl* model = &control;
  // Bounds and flags are applied again at each change, not just the content, so the form can move,
  // disable or hide a control while the dialog is open.
  Bindings.push_back(std::make_unique<Binding>(control, [target, model, update] {
    Place(*target, *model);
    target->setEnabled(model->Enabled());
    target->setVisible(model->Visible());
    if (update) {
      update();
    }
  }));
}

void QtNewGameDialog::AddLabel(vcl::TLabel& label, const char* name) {
  auto* widget = new QLabel(this);
  widget->setObjectName(name);
  Bind(label, *widget, [widget, &label] { widget->setText(FromUtf8(label.Caption())); });
}

void QtNewGameDialog::AddComboBox() {
  vcl::TComboBox& model = Form.ComboBox1;
  auto* widget = new QComboBox(this);
  widget->setObjectName("ComboBox1");
  for (const std::string& item : model.Items()) {
    widget->addItem(FromUtf8(item));
  }
  Bind(model, *widget, [widget, &model] {
    if (widget->currentIndex() != model.ItemIndex()) {
      widget->setCurrentIndex(model.ItemIndex());
    }
  });
  // activated, not currentIndexChanged: choosing the item already shown counts too,
  // and a change made by the program does not.
  connect(widget, &QComboBox::activated, this, [&model](int index) { model.Select(index); });
  Track(*widget, model);
}

void QtNewGameDialog::AddSpinEdit(vcl::TSpinEdit& model, const char* name) {
  // A QSpinBox cannot hold text that is not a number, which the field must keep until
  // it is left: an edit with buttons of our own.
  auto* box = new QWidget(this);
  box->setObjectName(name);
  const int height = model.Bounds().Height;
  const int buttonWidth = 16;
  auto* edit = new QLineEdit(box);
  edit->setObjectName(QString::fromLatin1(name) + ".Edit");
  edit->setGeometry(0, 0, model.Bounds().Width - buttonWidth, height);
  auto* up = new QToolButton(box);
  up->setObjectName(QString::fromLatin1(name) + ".Up");
  up->setArrowType(Qt::UpArrow);
  up->setGeometry(model.Bounds().Width - buttonWidth, 0, buttonWidth, height / 2);
  auto* down = new QToolButton(box);
  down->setObjectName(QString::fromLatin1(name) + ".Down");
  down->setArrowType(Qt::DownArrow);
  // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below, with no gap.
  down->setGeometry(model.Bounds().Width - buttonWidth, height / 2, buttonWidth,
                    height - height / 2);
  for (QToolButton* button : {up, down}) {
    // The buttons are not tracked, so they must not take the focus themselves; their handlers give
    // it to the edit. With auto-repeat, a held button keeps emitting clicked and so keeps
    // stepping.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
  }
  box->setFocusProxy(edit);

  Bind(model, *box, [edit, &model] {
    const QString text = FromUtf8(model.Text());
    // setText() moves the cursor to the end, so text that came from the user's own typing is not
    // written back over itself.
    if (edit->text() != text) {
      edit->setText(text);
    }
  });
  // textEdited is emitted for the user's edits only, so a setText() from the binding does not
  // return to the model as input.
  connect(edit, &QLineEdit::textEdited, this,
          [&model](const QString& text) { model.SetText(text.toStdString()); });
  // A button press puts the focus into its field first, leaving the field before.
  connect(up, &QToolButton::clicked, this, [edit, &model] {
    edit->setFocus(Qt::MouseFocusReason);
    model.StepUp();
  });
  connect(down, &QToolButton::clicked, this, [edit, &model] {
    edit->setFocus(Qt::MouseFocusReason);
    model.StepDown();
  });
  SpinEdits.emplace_back(edit, &model);
  Track(*edit, model);
}

void QtNewGameDialog::AddCheckBox() {
  vcl::TCheckBox& model = Form.CheckBox1;
  auto* widget = new QCheckBox(this);
  widget->setObjectName("CheckBox1");
  Bind(model, *widget, [widget, &model] {
    widget->setText(FromUtf8(model.Caption()));
    widget->setChecked(model.Checked());
  });
  // clicked, unlike toggled, is not emitted by the binding's setChecked(), so an update from the
  // model does not loop back.
  connect(widget, &QCheckBox::clicked, this, [&model](bool checked) { model.SetChecked(checked); });
  Track(*widget, model);
}

QPushButton* QtNewGameDialog::AddButton(vcl::TButton& model, const char* name) {
  auto* widget = new QPushButton(this);
  widget->setObjectName(name);
  Bind(model, *widget, [widget, &model] { widget->setText(FromUtf8(model.Caption())); });
  connect(widget, &QPushButton::clicked, this, [this, &model] { Press(model); });
  Track(*widget, model);
  return widget;
}

void QtNewGameDialog::Track(QWidget& focusWidget, vcl::TWinControl& control) {
  focusWidget.installEventFilter(this);
  Focusable.emplace_back(&focusWidget, &control);
}

// The form decides whether a press ends the dialog: while ModalResult stays empty after Click(),
// the window remains open.
void QtNewGameDialog::Press(vcl::TButton& button) {
  button.Click();
  if (Form.ModalResult.has_value()) {
    done(*Form.ModalResult == vcl::TModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
  }
}

// Focus events are passed on, so the widget still reacts to them. Up and Down are swallowed only
// in a spin edit's line edit; the combo box keeps its own arrow keys.
bool QtNewGameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (const auto& [widget, control] : Focusable) {
      if (widget == watched) {
        Form.FocusControl(*control);
      }
    }
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      for (const auto& [edit, model] : SpinEdits) {
        if (edit == watched) {
          key == Qt::Key_Up ? model->StepUp() : model->StepDown();
          return true;
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

} // namespace

vcl::TModalResult RunQtNewGameDialog(TForm2& dialog, QWidget* parent) {
  QtNewGameDialog window(dialog, parent);
  // Some platforms (the offscreen one among them) do not activate a new window.
  QPointer<QtNewGameDialog> guard(&window);
  // A zero timer fires once exec() runs its event loop, when the window is already shown;
  // activating it before that would have no effect.
  QTimer::singleShot(0, &window, [guard] {
    if (guard) {
      guard->activateWindow();
      guard->raise();
    }
  });
  window.exec();
  // Taken from the form, not from exec(): closing the window by Escape or its title bar does not
  // go through Press, and with no result set that counts as Cancel.
  return dialog.ModalResult.value_or(vcl::TModalResult::Cancel);
}
