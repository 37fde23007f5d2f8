/*
 * A window that downloads the cover-site list into a local file, parses it with CoverSiteList and
 * lists the sites by address. The Download's finished and failed signals both lead to readList,
 * which rebuilds the list from the file; after a failed download the window falls back on whatever
 * the file already holds. Selecting an entry shows its name, description and stars, and a double
 * click passes a checked address to the opener. Label4 carries every translated status line.
 */
#include "online/ui/CoverSites.h"

#include "base/MHyperJump.h"
#include "base/ProgramFolder.h"
#include "ui/WindowChrome.h"
#include "ui/PictureButton.h"
#include "ui/WindowLook.h"
#include "base/StatusText.h"
#include "online/Download.h"
#include "settings/RuntimeTexts.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace tessaly {

namespace {

constexpr int Width = 393;
constexpr int Height = 420;

// Texts from the list are shown as they are, never as markup.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

} // namespace

// Top-level with no parent; setupForm makes it delete itself on close.
CoverSites::CoverSites(const ProgramFolder& folder, const QUrl& listAddress, TextReader texts,
                       std::optional<bool> topmost, QWidget* mainWindow)
    : QWidget(nullptr)
    , m_listFile(folder.file(QStringLiteral("CvrS.bin")))
    , m_address(listAddress)
    , m_texts(std::move(texts))
    , m_mainWindow(mainWindow)
    , m_open([this](const QString& address, const std::function<void()>& failed) {
        // The default opener, which setOpener replaces. visit only calls it with an address that
        // passed the web-address check.
        MHyperJump::open(this, address, failed);
    })
{
    // The form comes first, since every connection below needs the widgets it creates.
    setupForm();
    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    WindowLook::centreOnScreen(this);
    connect(CloseProg, &PictureButton::clicked, this, &QWidget::close);
    connect(miniprog, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(cvrlist, &QListWidget::currentTextChanged, this, &CoverSites::showSite);
    connect(cvrlist, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { visit(item->text()); });
    connect(Inet, &Download::progress, this, [this] { showStatus(QStringLiteral("Status:Retrieving Coversites...")); });
    connect(Inet, &Download::finished, this, &CoverSites::downloaded);
    connect(Inet, &Download::failed, this, &CoverSites::downloadFailed);
}

void CoverSites::setupForm()
{
    WindowLook::setUp(this, "CoverSites", Width, Height);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowTexts::orDefault(m_texts, QStringLiteral("CoverSites"), QStringLiteral("Cover Sites")));
    Image1 = WindowLook::banner(this, "Image1", {0, 0, Width, 57}, m_texts);
    // Children of the banner, so they sit on it. With a width of 393, the minimise button starts
    // at x 348 and the close button at x 368.
    miniprog = new PictureButton(QStringLiteral(":/icons/minimise.svg"), QStringLiteral("miniprog"),
                                 {Width - 45, 6, 17, 17}, Image1);
    CloseProg = new PictureButton(QStringLiteral(":/icons/close.svg"), QStringLiteral("CloseProg"),
                                  {Width - 25, 6, 17, 17}, Image1);
    Label1 = label(this, "Label1", QString(), {8, 62, Width - 16, 16});
    Label3 = label(this, "Label3", QStringLiteral(" Websites:"), {8, 82, 200, 16});
    cvrlist = new QListWidget(this);
    cvrlist->setObjectName(QStringLiteral("cvrlist"));
    cvrlist->setGeometry(8, 100, Width - 16, 150);
    Label2 = label(this, "Label2", siteInfo(), {8, 258, Width - 16, 16});
    Text1 = new QPlainTextEdit(QStringLiteral("-"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(8, 276, Width - 16, 64);
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rating = label(this, "rating", QStringLiteral("Site Rating:"), {8, 348, 90, 20});
    RatePic = new QLabel(this);
    RatePic->setObjectName(QStringLiteral("RatePic"));
    // The full row of stars, cut to the rating by the label's width.
    RatePic->setPixmap(QIcon(QStringLiteral(":/icons/stars.svg")).pixmap(QSize(CoverSiteList::FullRatingWidth, 20)));
    // Left and top alignment keeps the first star at the label's edge, so narrowing the label
    // hides stars from the right.
    RatePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RatePic->setGeometry(100, 348, CoverSiteList::InitialRatingWidth, 20);
    RatePic->hide();
    Label4 = label(this, "Label4", QString(), {8, 392, Width - 16, 16});
    showStatus(QStringLiteral("Status: Ready..."));
    // Label1 and Label5 share one place. Label5 stays hidden and keeps the double-click hint,
    // which readList copies back into Label1.
    Label5 = label(this, "Label5", QString(), {8, 62, Width - 16, 16});
    Label5->hide();
    Inet = new Download(this);
    Inet->setObjectName(QStringLiteral("Inet"));
    Inet->setBodyCheck(&CoverSiteList::check);
}

void CoverSites::applyTexts()
{
    const QString hint = WindowTexts::orDefault(m_texts, QStringLiteral("DoubleClickOnASitetoVisit"),
                                                QStringLiteral("Double Click On A Site To Visit"));
    Label1->setText(hint);
    Label5->setText(hint);
    Label3->setText(WindowTexts::orDefault(m_texts, QStringLiteral("Websites"), QStringLiteral(" Websites:")));
    rating->setText(WindowTexts::orDefault(m_texts, QStringLiteral("SiteRating"), QStringLiteral("Site Rating:")));
}

void CoverSites::load()
{
    // The language texts go on first. Label1 then shows the wait message in place of the hint
    // until the list is read.
    applyTexts();
    Label1->setText(WindowTexts::orDefault(m_texts, QStringLiteral("PleaseWait"), QStringLiteral("Please Wait")) +
                    QStringLiteral("..."));
    showStatus(QStringLiteral("Status:Connecting...."));
    Inet->start(m_address, m_listFile, SizeLimit);
}

void CoverSites::downloaded()
{
    // A fresh file that does not parse is reported, and the status then shows the damage.
    readList(true);
}

void CoverSites::downloadFailed(const RuntimeError& error)
{
    // The list of the last good download still serves; the status tells it is not fresh.
    Label1->setText(RuntimeTexts::translate(QStringLiteral("Status:Ready..."), m_texts));
    // One state at a time: without a list to fall back on, the error alone says how things stand.
    if (!readList(false))
        Label1->clear();
    showStatus(StatusText::onlineError(error));
}

bool CoverSites::readList(bool reportDamage)
{
    // Label1 reads Ready until the file is read, and keeps that when the file is missing or
    // damaged.
    Label1->setText(RuntimeTexts::translate(QStringLiteral("Status:Ready..."), m_texts));
    QFile file(m_listFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto result = CoverSiteList::read(file.readAll());
    if (const auto* error = std::get_if<RuntimeError>(&result)) {
        if (reportDamage)
            showStatus(StatusText::onlineError(*error));
        return false;
    }
    // m_list is only replaced by a list that parsed. A failed read leaves the earlier list and its
    // entries in place.
    m_list = std::get<CoverSiteList>(std::move(result));
    cvrlist->clear();
    cvrlist->addItems(m_list->sortedAddresses());
    Label4->setText(RuntimeTexts::translate(QStringLiteral("Status:Ready...."), m_texts) + QLatin1Char(' ') +
                    WindowTexts::orDefault(m_texts, QStringLiteral("SitesFound"), QStringLiteral("%1 Sites Found"))
                        .arg(cvrlist->count()));
    Label1->setText(Label5->text());
    return true;
}

void CoverSites::showSite(const QString& address)
{
    // An empty address, as when the current entry goes away, and a selection before any list has
    // been read show nothing.
    if (!m_list || address.isEmpty())
        return;
    const auto info = m_list->info(address);
    if (const auto* site = std::get_if<CoverSiteList::SiteInfo>(&info)) {
        Label2->setText(siteInfo() + QLatin1Char(' ') + site->name);
        Text1->setPlainText(site->description);
        // A rating of 0 hides the stars and keeps their width; one that is no rating keeps it too.
        if (site->ratingWidth.value_or(0) > 0)
            RatePic->resize(*site->ratingWidth, RatePic->height());
        RatePic->setVisible(site->ratingWidth != 0);
        return;
    }
    // A record that could only be read in part. Whatever fields it kept are shown, the rest keep
    // the previous site's values, and the status warns.
    const auto& cut = std::get<CoverSiteList::CutRecord>(info);
    if (cut.name)
        Label2->setText(siteInfo() + QLatin1Char(' ') + *cut.name);
    if (cut.description)
        Text1->setPlainText(*cut.description);
    showStatus(QStringLiteral("Status:There May Have been A Error Retreving Some Data"));
}

void CoverSites::visit(const QString& address)
{
    // Parsed strictly, so an address that is not well formed fails the check and is never handed
    // to the opener.
    if (!Download::isWebAddress(QUrl(address, QUrl::StrictMode))) {
        showStatus(StatusText::onlineError(RuntimeError::of(Err::AddressRefused)));
        return;
    }
    // The opener calls back only when no browser takes the address, and the status then says so.
    m_open(address, [this] { showStatus(QStringLiteral("Status:No web browser could open the site")); });
}

QString CoverSites::siteInfo() const
{
    return WindowTexts::orDefault(m_texts, QStringLiteral("SiteInfo"), QStringLiteral("Site Info:"));
}

void CoverSites::showStatus(const QString& english)
{
    Label4->setText(RuntimeTexts::translate(english, m_texts));
}

void CoverSites::closeEvent(QCloseEvent* event)
{
    // Stops the transfer before the window, which deletes itself on close, goes away.
    Inet->abort();
    if (m_mainWindow)
        m_mainWindow->show();
    QWidget::closeEvent(event);
}

} // namespace tessaly
