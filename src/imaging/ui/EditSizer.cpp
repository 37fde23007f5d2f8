#include "imaging/ui/EditSizer.h"

#include "document/CoverDocument.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "catalogue/SheetFit.h"
#include "imaging/SizeField.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace tessaly {

namespace {

// Typed and pasted text alike: a change that would leave anything but digits and one point is
// refused whole. A box that opened with other text (a template's value) accepts edits until its
// text is a number again, so it can be corrected.
class SizeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return SizeField::acceptable(input) ? Acceptable : Invalid;
    }
};

QLabel* label(QWidget* parent, const QString& text, int x, int y, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

void line(QWidget* parent, const QRect& geometry, QFrame::Shape shape)
{
    auto* f = new QFrame(parent);
    f->setGeometry(geometry);
    f->setFrameStyle(shape | QFrame::Plain);
}

QLineEdit* sizeBox(QWidget* parent, const char* name, int x, int y)
{
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, 57, 19);
    box->setValidator(new SizeValidator(box));
    label(parent, QStringLiteral("cm:"), x + 61, y + 2);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, 100, 65, 25);
    return b;
}

} // namespace

EditSizer::EditSizer(CoverDocument& document, std::optional<bool> topmost, QWidget* parent, TextReader texts)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_texts(std::move(texts))
{
    WindowLook::setUp(this, "EditSizer", 281, 133);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text("EditCoverSize", "Edit Cover Size"));

    // A longer word than "Edit:" moves the slot's name along.
    const QLabel* edit = label(this, text("EditWhat", "Edit:"), 8, 8);
    TName = label(this, QStringLiteral("---"), std::max(40, edit->geometry().right() + 5), 8, "TName");
    TName->setFixedWidth(273 - TName->x());
    line(this, {8, 28, 265, 1}, QFrame::HLine);
    label(this, text("Width", "Width:"), 8, 40);
    w1 = sizeBox(this, "w1", 56, 38);
    label(this, text("Height", "Height:"), 8, 64);
    h1 = sizeBox(this, "h1", 56, 62);
    line(this, {140, 36, 1, 48}, QFrame::VLine);
    label(this, text("XPos", "X Pos:"), 148, 40);
    x1 = sizeBox(this, "x1", 192, 38);
    label(this, text("YPos", "Y Pos:"), 148, 64);
    y1 = sizeBox(this, "y1", 192, 62);
    cvrnumber = new QLineEdit(this);
    cvrnumber->setObjectName(QStringLiteral("cvrnumber"));
    cvrnumber->hide();
    Command2 = button(this, "Command2", text("Cancel", "Cancel"), 128);
    line(this, {200, 102, 1, 21}, QFrame::VLine);
    Command1 = button(this, "Command1", text("Apply", "Apply"), 208);
    connect(Command1, &QPushButton::clicked, this, &EditSizer::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    WindowLook::centreOnScreen(this);
}

QString EditSizer::text(const char* key, const char* english) const
{
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QLatin1String(english));
}

void EditSizer::load(int slot, const QString& title)
{
    const SlotLayout& geometry = m_document.layout().slot(slot);
    TName->setText(title);
    h1->setText(geometry.h.text());
    w1->setText(geometry.w.text());
    x1->setText(geometry.x.text());
    y1->setText(geometry.y.text());
    m_slot = slot;
    cvrnumber->setText(QString::number(slot));
}

namespace {

// A text that is no number yet is left for printing to report, as before.
bool fitsASheet(const SlotLayout& typed)
{
    if (!typed.w.length() || !typed.h.length())
        return true;
    return SheetFit::fitsSheet({typed.w.length()->toCm(), typed.h.length()->toCm()});
}

} // namespace

void EditSizer::Command1_Click()
{
    // Apply before any slot was loaded has nothing to change.
    if (m_slot != 1 && m_slot != 2)
        return;
    for (const QLineEdit* box : {x1, y1, w1, h1}) {
        if (box->text().isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Tessaly"), text("EnterAllValues", "Please Enter ALL Values"));
            return;
        }
    }
    // Printing places a slot on a sheet turned to fit it, but no sheet holds a larger one.
    const SlotLayout typed{x1->text(), y1->text(), w1->text(), h1->text()};
    if (!fitsASheet(typed)) {
        const QSizeF most = SheetFit::sheet(2);
        QMessageBox::information(this, QStringLiteral("Tessaly"),
                                 text("CoverTooLarge", "A cover can be at most %1 x %2 cm, the size of an A4 sheet, "
                                                       "either way round.")
                                     .arg(most.width(), 0, 'f', 1)
                                     .arg(most.height(), 0, 'f', 1));
        return;
    }
    m_document.setSlotGeometry(m_slot, typed);
    close();
}

} // namespace tessaly
