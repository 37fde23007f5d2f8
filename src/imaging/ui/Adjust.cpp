/*
 * A dialog that adjusts one slot's picture, taken from the document when the dialog is built and
 * kept in m_source. The constructor builds every control hidden, then layOut shows either the
 * single level bar or the three colour bars, depending on the effect. Each move of a shown bar
 * renders an AdjustPass over the preview. Apply runs the same pass over the full source and writes
 * the result back only while the slot still holds that same picture. Every way out goes through
 * close, and closeEvent shows the main window again.
 */
#include "imaging/ui/Adjust.h"

#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "imaging/AdjustLayout.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"
#include "settings/WindowTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace tessaly {

namespace {

// Passes the parent after the forwarded arguments, the place Qt widget constructors take it, and
// names the object so each control can be looked up by name.
template <typename W, typename... Args> W* make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Bars run from -100 to 100 and start at 0, the neutral amount; they stay hidden until layOut
// shows the ones the effect uses.
QScrollBar* amountBar(QWidget* parent, const char* name)
{
    auto* bar = make<QScrollBar>(parent, name, Qt::Horizontal);
    bar->setRange(-100, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setValue(0);
    bar->hide();
    return bar;
}

QLabel* centred(QWidget* parent, const char* name, const QString& text)
{
    auto* label = make<QLabel>(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& icon, const QRect& geometry)
{
    auto* button = make<QPushButton>(parent, name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setGeometry(geometry);
    return button;
}

// The busy pointer for the length of a pass.
struct BusyPointer {
    // The destructor restores the pointer, so a pass that throws still gives it back.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

Adjust::Adjust(CoverDocument& document, StatusLine& status, SettingsFile& settings, TextReader text,
               const Request& request, QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_document(document)
    , m_status(status)
    , m_text(std::move(text))
    , m_request(request)
    , m_layout(request.effect, request.slot, request.family, request.slotSize)
    , m_mainWindow(mainWindow)
    , m_source(document.picture(request.slot))
    , m_preview(m_source, m_layout.previewPixels())
{
    WindowLook::setUp(this, "Adjust", m_layout.windowPixels().width(), m_layout.windowPixels().height());
    // Closing also deletes the dialog, so a pointer kept to it must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowTexts::orDefault(m_text, QStringLiteral("AdjustTitle"), QStringLiteral("Adjust")));
    createControls();

    WindowChrome::frame(this, OptionSettings::topmost(settings));

    const QString effectText = AdjustPass::effectText(request.effect);
    if (request.effect == AdjustEffect::Colour) {
        Redlabel->setText(m_text(QStringLiteral("Red")));
        GreenLabel->setText(m_text(QStringLiteral("Green")));
        Bluelabel->setText(m_text(QStringLiteral("Blue")));
    }
    // The first preview is the unadjusted source, stretched to the preview size, before any bar
    // has moved.
    m_shown = m_preview.stretched();
    picture2->setPixmap(QPixmap::fromImage(m_shown));
    layOut();
    covnumber->setText(QString::number(request.slot));
    // The visible label gets the translated text, while the hidden EffectTXT keeps the
    // untranslated key.
    effect->setText(m_text(effectText));
    EffectTXT->setText(effectText);

    // A bar redraws the preview only when it belongs to the current effect; the other bars stay
    // hidden at 0.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] {
        if (m_request.effect != AdjustEffect::Colour)
            showPreview();
    });
    for (QScrollBar* bar : {RedScroll, GreenScroll, BlueScroll})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_request.effect == AdjustEffect::Colour)
                showPreview();
        });
    connect(Command1, &QPushButton::clicked, this, &Adjust::reject);
    connect(Command2, &QPushButton::clicked, this, &Adjust::apply);

    if (mainWindow)
        centreOn(mainWindow);
}

void Adjust::centreOn(const QWidget* owner)
{
    // Centres the frame on the owner, then pushes it back inside the screen's free area. Right and
    // bottom are moved first, so a dialog larger than the screen ends with its left and top edges
    // on screen and its title bar visible.
    QRect placed(owner->geometry().center() - rect().center(), frameSize());
    // The 2.5-times preview is taller than the main window: keep the title bar on the screen.
    if (const QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    move(placed.topLeft());
}

void Adjust::createControls()
{
    // The hidden box holds the slot number as text, filled in by the constructor.
    covnumber = make<QLineEdit>(this, "covnumber", QStringLiteral("0"));
    covnumber->hide();
    EffectTXT = make<QLineEdit>(this, "EffectTXT");
    EffectTXT->hide();
    picture2 = make<QLabel>(this, "picture2");
    effect = centred(this, "effect", QStringLiteral("Effect"));
    HScroll1 = amountBar(this, "HScroll1");
    RedScroll = amountBar(this, "RedScroll");
    GreenScroll = amountBar(this, "GreenScroll");
    BlueScroll = amountBar(this, "BlueScroll");
    Redlabel = centred(this, "Redlabel", QStringLiteral("Red"));
    GreenLabel = centred(this, "GreenLabel", QStringLiteral("Green"));
    Bluelabel = centred(this, "Bluelabel", QStringLiteral("Blue"));
    for (QLabel* l : {Redlabel, GreenLabel, Bluelabel})
        l->hide();
    const AdjustParts parts;
    Frame = make<QFrame>(this, "Frame");
    Frame->setFrameShape(QFrame::Box);
    Frame->resize(parts.frame.toSize());
    // Both buttons are placed at fixed pixel positions inside Frame, with Line1 between them.
    Command1 = pictureButton(Frame, "Command1", QStringLiteral(":/icons/cancel.svg"), {4, 4, 31, 33});
    Line1 = make<QFrame>(Frame, "Line1");
    Line1->setFrameShape(QFrame::VLine);
    Line1->setGeometry(36, 4, 4, 33);
    Command2 = pictureButton(Frame, "Command2", QStringLiteral(":/icons/apply.svg"), {41, 4, 31, 33});
    Command1->setToolTip(WindowTexts::orDefault(m_text, QStringLiteral("Cancel"), QStringLiteral("Cancel")));
    Command2->setToolTip(WindowTexts::orDefault(m_text, QStringLiteral("Apply"), QStringLiteral("Apply")));
}

void Adjust::layOut()
{
    const AdjustLayout& layout = m_layout;
    picture2->setGeometry(layout.previewRect().toRect());
    effect->setGeometry(layout.effectRect().toRect());
    Frame->setGeometry(layout.frameRect().toRect());
    // Other effects show only the level bar, so the colour bars and labels stay hidden.
    if (m_request.effect != AdjustEffect::Colour) {
        HScroll1->setGeometry(layout.levelBarRect().toRect());
        HScroll1->show();
        return;
    }
    const QList<QScrollBar*> colourBars = {RedScroll, GreenScroll, BlueScroll};
    const QList<QLabel*> labels = {Redlabel, GreenLabel, Bluelabel};
    // Index i picks red, green and blue in that order, both for the bar and for its label.
    for (int i = 0; i < 3; ++i) {
        colourBars[i]->setGeometry(layout.colourBarRect(i).toRect());
        labels[i]->setGeometry(layout.colourLabelRect(i).toRect());
        colourBars[i]->show();
        labels[i]->show();
    }
}

AdjustBars Adjust::bars() const
{
    // The order is level, red, green, blue. Bars the effect does not show keep their starting 0.
    return {HScroll1->value(), RedScroll->value(), GreenScroll->value(), BlueScroll->value()};
}

void Adjust::showPreview()
{
    try {
        BusyPointer busy;
        // The preview renders the same pass Apply will run, over the preview-sized copy of the
        // source.
        m_shown = m_preview.render(AdjustPass(m_request.effect, bars()));
    } catch (const RuntimeError&) {
        return; // the preview keeps its last picture; Apply reports a real shortage
    }
    picture2->setPixmap(QPixmap::fromImage(m_shown));
}

void Adjust::apply()
{
    // Disables both buttons and the level bar, so no second Apply or Cancel can start while the
    // pass runs.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    HScroll1->setEnabled(false);
    // With Lang emptied from outside the texts are empty; Apply still applies and closes.
    setWindowTitle(m_text(QStringLiteral("MakingAdjustments")) + QStringLiteral(" : ") +
                   m_text(QStringLiteral("PleaseWait")) + QStringLiteral(" ..."));
    try {
        QImage result;
        {
            BusyPointer busy;
            // The pass works on m_source, the picture taken when the dialog opened, and not on
            // what the slot holds now.
            result = AdjustPass(m_request.effect, bars()).apply(m_source);
        }
        // A slot that was emptied or given another picture meanwhile keeps what it holds now.
        const QImage& now = m_document.picture(m_request.slot);
        if (!now.isNull() && now.cacheKey() == m_source.cacheKey())
            m_document.setPicture(m_request.slot, result);
    } catch (const RuntimeError& e) {
        m_status.setText(StatusText::error(e));
    }
    // Closes whether the pass succeeded or failed; a failure leaves only the status line text.
    close();
}

void Adjust::reject()
{
    // Goes through close, so closeEvent brings the main window back here as well.
    close();
}

void Adjust::closeEvent(QCloseEvent* event)
{
    // m_mainWindow is a QPointer, so a main window that has already been destroyed is skipped.
    if (m_mainWindow)
        m_mainWindow->show();
    // Not QDialog's: that would route the close through reject() again.
    QWidget::closeEvent(event);
}

} // namespace tessaly
