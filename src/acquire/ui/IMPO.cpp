/*
 * A window that lists removable drives, searches them or a chosen folder for pictures in the
 * background, previews the picture clicked, and puts it into the front or back slot of a cover.
 * The constructor builds the form and connects the buttons and search signals. load() applies the
 * language texts, centres the window and lists the drives, which starts a search when any are
 * found. Each importAs() records a path in m_choice, and answering No to the follow-up question
 * loads the chosen pictures and hands them to the main window. Closing cancels the search and
 * brings the main window back once.
 */
#include "acquire/ui/IMPO.h"

#include "acquire/PictureSearch.h"
#include "document/CoverSlots.h"
#include "ui/PictureButton.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/PictureFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Creates a child widget with its object name and fixed geometry; the parent widget owns and
// deletes it.
template <typename T> T* make(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(text);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(text);
    return b;
}

} // namespace

IMPO::IMPO(ImportTexts texts, RemovableDrives drives, MainWindowFactory reopenMainWindow, QWidget* parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
    , m_drives(std::move(drives))
    , m_reopenMainWindow(std::move(reopenMainWindow))
    , m_search(new PictureSearch(this))
{
    WindowLook::setUp(this, "IMPO", 608, 392);
    // Deleted once closed, together with its child m_search, which closeEvent cancels first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_texts.text(QStringLiteral("ImportFrom")));
    setupForm();
    // Results are appended in batches as they arrive; the count is written only when the search
    // finishes.
    connect(m_search, &PictureSearch::found, this,
            [this](const QStringList& paths) { List2->addItems(paths); });
    connect(m_search, &PictureSearch::finished, this,
            [this] { Label2->setText(m_texts.pictureCount(List2->count())); });
    connect(Command1, &QPushButton::clicked, this, &IMPO::searchDevices);
    connect(Command2, &QPushButton::clicked, this, &IMPO::browse);
    connect(Command3, &QPushButton::clicked, this, &IMPO::refresh);
    connect(List2, &QListWidget::itemClicked, this, &IMPO::showPicture);
    connect(List2, &QListWidget::itemActivated, this, &IMPO::showPicture);
    // The list's tooltip shows the full text of the current item.
    connect(List2, &QListWidget::currentTextChanged, List2, &QWidget::setToolTip);
    // Command5 imports into slot 1 and Command4 into slot 2, matching the front and back captions
    // set in showPicture.
    connect(Command5, &QPushButton::clicked, this, [this] { importAs(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { importAs(2); });
    connect(cp, &PictureButton::clicked, this, &QWidget::close);
    connect(mp, &PictureButton::clicked, this, &QWidget::showMinimized);
}

void IMPO::setupForm()
{
    auto* header = make<QWidget>(this, "header", {0, 0, 608, 56});
    header->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
    Label1 = label(header, "Label1", QStringLiteral("Import From Digital Camera \\ Memory Stick"),
                   {8, 6, 520, 20});
    QFont bold = WindowLook::arial(9.75);
    bold.setBold(true);
    Label1->setFont(bold);
    Label3 = label(header, "Label3", QStringLiteral(":"), {8, 32, 200, 16});
    Label2 = label(header, "Label2", QStringLiteral(":"), {216, 32, 384, 16});
    cp = new PictureButton(QStringLiteral(":/icons/close.svg"), QStringLiteral("cp"), {583, 6, 17, 17},
                           header);
    mp = new PictureButton(QStringLiteral(":/icons/minimise.svg"), QStringLiteral("mp"), {563, 6, 17, 17},
                           header);

    Command1 = button(this, "Command1", QStringLiteral("SEARCH"), {8, 64, 89, 25});
    Command2 = button(this, "Command2", QStringLiteral("Browse"), {104, 64, 89, 25});
    Command3 = button(this, "Command3", QStringLiteral("Refresh"), {200, 64, 89, 25});

    Frame1 = make<QGroupBox>(this, "Frame1", {8, 96, 281, 89});
    Frame1->setTitle(QStringLiteral("Devices"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->setContentsMargins(6, 4, 6, 6);
    frameLayout->addWidget(List1);
    List2 = make<QListWidget>(this, "List2", {8, 192, 281, 192});
    List2->setMouseTracking(true);

    selfile = label(this, "selfile", QStringLiteral(":"), {304, 64, 297, 17});
    bkground = make<QFrame>(this, "bkground", {304, 84, 297, 225});
    bkground->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The preview is sized from PreviewSize, the same size showPicture decodes to, and its pixmap
    // is stretched to fill it.
    Image1 = make<QLabel>(bkground, "Image1", {8, 8, PreviewSize.width(), PreviewSize.height()});
    Image1->setScaledContents(true);
    Command5 = button(this, "Command5", QStringLiteral("Import As DVD Fr"), {304, 320, 297, 25});
    Command4 = button(this, "Command4", QStringLiteral("Import As DVD Inlay"), {304, 352, 297, 25});
    // Both import buttons stay hidden until a picture has been previewed.
    Command5->hide();
    Command4->hide();
    // p1, p2 and DTypeA are never shown; they hold the chosen paths and the family name as text.
    p1 = make<QLineEdit>(this, "p1", {});
    p2 = make<QLineEdit>(this, "p2", {});
    DTypeA = label(this, "DTypeA", QStringLiteral("-"), {});
    for (QWidget* hidden : std::initializer_list<QWidget*>{p1, p2, DTypeA})
        hidden->hide();
}

void IMPO::load()
{
    WindowChrome::frame(this);
    // Without a language loaded, the widgets keep the English captions set in setupForm.
    if (m_texts.hasLanguage()) {
        Command1->setText(m_texts.text(QStringLiteral("Search")));
        Command2->setText(m_texts.text(QStringLiteral("Browse")));
        Command3->setText(m_texts.text(QStringLiteral("Refresh")));
        Label1->setText(m_texts.text(QStringLiteral("ImportFromDigitalCameraMemoryStick")));
        Frame1->setTitle(m_texts.text(QStringLiteral("Devices")));
    }
    // Centred first, so that the no-drive message appears over the window's place.
    WindowLook::centreOnScreen(this);
    listDevices();
}

void IMPO::setFamily(CoverFamily family)
{
    m_family = family;
    DTypeA->setText(CoverCatalogue::familyName(family));
}

void IMPO::listDevices()
{
    // Drives are appended rather than replaced, so refresh() clears the list first.
    List1->addItems(m_drives.list());
    // Without a language, neither the drive count nor the automatic search happens.
    if (!m_texts.hasLanguage())
        return;
    Label3->setText(m_texts.deviceCount(List1->count()));
    // When drives are found, a search over all of them starts at once; when none are, Search is
    // disabled and the user is told.
    if (List1->count() > 0) {
        searchDevices();
        return;
    }
    Command1->setEnabled(false);
    QMessageBox::information(this, m_texts.text(QStringLiteral("ImportFrom")), m_texts.noDriveMessage());
}

void IMPO::searchDevices()
{
    QStringList drives;
    // The search covers the drives as listed in List1 at the moment of the click.
    for (int i = 0; i < List1->count(); ++i)
        drives << List1->item(i)->text();
    startSearch(drives);
}

void IMPO::browse()
{
    QFileDialog dialog(this, m_texts.text(QStringLiteral("SelectSearchFolder")), PictureFile::picturesFolder());
    dialog.setObjectName(QStringLiteral("BrowseFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QString folder;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        folder = dialog.selectedFiles().constFirst();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A cancelled dialog searches nothing: the list empties and the count says 0.
    startSearch(folder.isEmpty() ? QStringList() : QStringList{folder});
}

void IMPO::refresh()
{
    List1->clear();
    listDevices();
}

void IMPO::startSearch(const QStringList& folders)
{
    // Without a language nothing is searched, and the list keeps its current contents.
    if (!m_texts.hasLanguage())
        return;
    Label2->setText(m_texts.text(QStringLiteral("Searching")));
    // Old results are cleared before the new search starts.
    List2->clear();
    m_search->start(folders);
}

void IMPO::showPicture(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->text();
    selfile->setText(QFileInfo(path).fileName());
    try {
        // Decoded at the preview's own size: a large photograph costs a fraction of a full decode.
        Image1->setPixmap(QPixmap::fromImage(PictureFile::loadStretched(path, PreviewSize)));
    } catch (const RuntimeError& e) {
        // A picture that cannot be loaded clears the preview and hides both import buttons, so it
        // is not offered for import.
        Image1->clear();
        Command5->hide();
        Command4->hide();
        showError(e.number, e.description);
        return;
    }
    if (!m_texts.hasLanguage())
        return;
    // The captions follow the cover family given to setFamily().
    Command5->setText(m_texts.frontCaption(m_family));
    Command4->setText(m_texts.backCaption(m_family));
    Command5->show();
    Command4->show();
}

void IMPO::importAs(int slot)
{
    // When no item is current, the slot is given an empty path.
    const QListWidgetItem* item = List2->currentItem();
    const QString path = item ? item->text() : QString();
    m_choice.choose(slot, path);
    (slot == 1 ? p1 : p2)->setText(path);
    if (!m_texts.hasLanguage())
        return;
    const auto answer = QMessageBox::question(this, m_texts.text(QStringLiteral("ImportFrom")),
                                              m_texts.text(QStringLiteral("ImportCompleteMessage")),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Yes, the default, keeps the window open so another picture can be imported; No finishes the
    // import.
    if (answer == QMessageBox::No)
        handOver();
}

void IMPO::handOver()
{
    ImportChoice::Pictures pictures;
    // load() sets failedSlot to the slot whose picture failed, and it is only read after such a
    // failure.
    int failedSlot = 0;
    try {
        pictures = m_choice.load(&failedSlot);
    } catch (const RuntimeError& e) {
        // The file went away or broke since it was listed: say so and let the user choose again.
        m_choice.forget(failedSlot);
        (failedSlot == 1 ? p1 : p2)->clear();
        showError(e.number, e.description);
        return;
    }
    // Set before the main window is reopened, so the close() below does not reopen it a second
    // time in closeEvent.
    m_mainWindowBack = true;
    // When there is no factory or it gives no window, the pictures are dropped and the window
    // still closes.
    if (CoverSlots* target = m_reopenMainWindow ? m_reopenMainWindow() : nullptr)
        m_choice.handOver(pictures, *target);
    close();
}

void IMPO::showError(int number, const QString& description)
{
    QMessageBox::critical(this, m_texts.text(QStringLiteral("ImportFrom")),
                          QStringLiteral("Error! : ") + description + QStringLiteral(" (") +
                              QString::number(number) + QLatin1Char(')'));
}

void IMPO::closeEvent(QCloseEvent* event)
{
    // Cancelled first so that no results arrive for a window that is about to be deleted.
    m_search->cancel();
    // However this window ends, the main window comes back first, so the program keeps a window.
    if (!m_mainWindowBack) {
        m_mainWindowBack = true;
        if (m_reopenMainWindow)
            m_reopenMainWindow();
    }
    QWidget::closeEvent(event);
}

} // namespace tessaly
