/*
 * Lays out the search window and keeps it in step with a CoverSearch. Buttons and the Return key
 * call into the search, and its result, thumbnail, stage, message and progress signals redraw the
 * list, the bar and the buttons. Thumbnails are asked for only for the rows in view, after each
 * relayout and scroll, and arrive by row. Texts come from a TextReader that both the window and
 * the search receive, with English as the fallback.
 */
#include "online/ui/FindCover.h"

#include "settings/WindowTexts.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "ui/WordedControls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly {

using WordedControls::named;
using WordedControls::worded;

namespace {

constexpr int ThumbnailSide = 48;

// Keys and English texts of the result columns, in their order.
struct Column {
    const char* key;
    const char* english;
};
// This order matches the values each result row is built from, and column 5 is the right-aligned
// track count.
constexpr Column Columns[] = {{"ColumnTitle", "Title"},     {"ColumnArtist", "Artist"}, {"ColumnYear", "Year"},
                              {"ColumnCountry", "Country"}, {"ColumnFormat", "Format"}, {"ColumnTracks", "Tracks"}};

} // namespace

FindCover::FindCover(CoverSearch& search, std::optional<bool> topmost, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_search(search)
{
    setObjectName(QStringLiteral("FindCover"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(WindowLook::arial(8.25));

    SearchLabel = worded(named(new QLabel, "SearchLabel"), "SearchLabel", "Artist and album, or barcode:");
    SearchText = worded(named(new QLineEdit, "SearchText"), "SearchHint", "e.g. Harbour Lights The Long Way Round");
    SearchText->setClearButtonEnabled(true);
    SearchLabel->setBuddy(SearchText);
    SearchButton = worded(named(new QPushButton, "SearchButton"), "SearchButton", "Search");
    ReadDisc = worded(named(new QPushButton, "ReadDisc"), "ReadDisc", "Read Disc");
    auto* top = new QHBoxLayout;
    top->addWidget(SearchLabel);
    top->addWidget(SearchText, 1);
    top->addWidget(SearchButton);
    top->addWidget(ReadDisc);

    Results = named(new QTreeWidget, "Results");
    Results->setRootIsDecorated(false);
    Results->setUniformRowHeights(true);
    Results->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
    Results->setColumnCount(int(std::size(Columns)));
    Results->header()->setStretchLastSection(false);
    // Title and artist share the spare width. The other columns are fitted to their contents
    // whenever results are shown.
    Results->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Results->header()->setSectionResizeMode(1, QHeaderView::Stretch);

    TakeTexts = worded(named(new QCheckBox, "TakeTexts"), "TakeTexts", "Put the title and artist on the front and spine");
    TakeTexts->setChecked(true);
    Message = named(new QLabel, "Message");
    Message->setWordWrap(true);
    Progress = named(new QProgressBar, "Progress");
    Progress->setTextVisible(false);
    CancelSearch = worded(named(new QPushButton, "CancelSearch"), "Cancel", "Cancel");
    UseRelease = worded(named(new QPushButton, "UseRelease"), "UseRelease", "Use This Release");
    CloseFind = worded(named(new QPushButton, "CloseFind"), "Close", "Close");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Progress, 1);
    bottom->addWidget(CancelSearch);
    bottom->addWidget(UseRelease);
    bottom->addWidget(CloseFind);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(Results, 1);
    whole->addWidget(TakeTexts);
    whole->addWidget(Message);
    whole->addLayout(bottom);

    connect(SearchButton, &QPushButton::clicked, this, [this] { m_search.search(SearchText->text()); });
    // Return clicks the button, so both paths run the same search.
    connect(SearchText, &QLineEdit::returnPressed, SearchButton, &QPushButton::click);
    connect(ReadDisc, &QPushButton::clicked, this, &FindCover::readDiscAsked);
    connect(CancelSearch, &QPushButton::clicked, &m_search, &CoverSearch::cancel);
    connect(UseRelease, &QPushButton::clicked, this, &FindCover::useSelected);
    connect(Results, &QTreeWidget::itemActivated, this, &FindCover::useSelected);
    connect(Results, &QTreeWidget::itemSelectionChanged, this, &FindCover::updateState);
    connect(Results->verticalScrollBar(), &QScrollBar::valueChanged, this, &FindCover::askVisibleThumbnails);
    connect(CloseFind, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_search, &CoverSearch::resultsChanged, this, &FindCover::showResults);
    connect(&m_search, &CoverSearch::thumbnailArrived, this, &FindCover::showThumbnail);
    connect(&m_search, &CoverSearch::stageChanged, this, &FindCover::updateState);
    connect(&m_search, &CoverSearch::messageChanged, Message, &QLabel::setText);
    connect(&m_search, &CoverSearch::progress, this, [this](qint64 received, qint64 total) {
        // A bar that only moves while the size is known; otherwise it shows that work goes on.
        if (total > 0) {
            Progress->setRange(0, 1000);
            Progress->setValue(int(received * 1000 / total));
        }
    });

    // An empty reader gives every control its English text until the controller supplies the
    // language.
    setTexts({});
    resize(680, 440);
    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    // Fills the list from whatever the search already holds, so a window opened again shows the
    // earlier results.
    showResults();
}

QString FindCover::text(const char* key, const char* english) const
{
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QString::fromUtf8(english));
}

void FindCover::setTexts(const TextReader& texts)
{
    m_texts = texts;
    WordedControls::apply(this, texts);
    QStringList headers;
    for (const Column& column : Columns)
        headers << text(column.key, column.english);
    Results->setHeaderLabels(headers);
    setWindowTitle(text("FindCoverTitle", "Find Cover Online"));
    // The search gets the same reader, so its messages follow the window's language.
    m_search.setTexts(texts);
}

void FindCover::showResults()
{
    Results->clear();
    const std::vector<ReleaseSummary>& found = m_search.results();
    // Rows keep their height as thumbnails arrive.
    QPixmap blank(ThumbnailSide, ThumbnailSide);
    blank.fill(Qt::transparent);
    const QIcon placeholder(blank);
    for (size_t row = 0; row < found.size(); ++row) {
        const ReleaseSummary& r = found[row];
        auto* item = new QTreeWidgetItem(
            {r.title, r.artist, CoverSearch::year(r), r.country, CoverSearch::formats(r),
             r.trackCount > 0 ? QString::number(r.trackCount) : QString()});
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(0, placeholder);
        Results->addTopLevelItem(item);
    }
    for (int column = 2; column < Results->columnCount(); ++column)
        Results->resizeColumnToContents(column);
    if (!found.empty()) {
        // The first result is selected and focused, so Use This Release can take it at once.
        Results->setCurrentItem(Results->topLevelItem(0));
        Results->setFocus();
    }
    // Once laid out, the rows in view are known.
    QMetaObject::invokeMethod(this, &FindCover::askVisibleThumbnails, Qt::QueuedConnection);
    updateState();
}

void FindCover::askVisibleThumbnails()
{
    const int count = Results->topLevelItemCount();
    if (count == 0)
        return;
    const QRect view = Results->viewport()->rect();
    const QModelIndex first = Results->indexAt(view.topLeft());
    const QModelIndex last = Results->indexAt(view.bottomLeft());
    // An invalid index means there is no row at that edge. With 5 rows in a view tall enough for
    // 10, the bottom finds nothing and rows 0 to 4 are asked for.
    m_search.wantThumbnails(first.isValid() ? first.row() : 0, last.isValid() ? last.row() : count - 1);
}

void FindCover::showThumbnail(int row)
{
    // A row beyond the current list is skipped. Scaling keeps the proportions, so a 300 by 200
    // image becomes 48 by 32.
    if (QTreeWidgetItem* item = Results->topLevelItem(row))
        item->setIcon(0, QIcon(QPixmap::fromImage(m_search.thumbnail(row).scaled(
                             ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
}

void FindCover::useSelected()
{
    const int row = Results->currentItem() ? Results->indexOfTopLevelItem(Results->currentItem()) : -1;
    // The button and an activated row both come here. A choice is only passed on while the search
    // is idle, so a busy search is never given a second one.
    if (row >= 0 && m_search.stage() == CoverSearch::Stage::Idle)
        m_search.choose(row, TakeTexts->isChecked());
}

void FindCover::updateState()
{
    const bool busy = m_search.stage() != CoverSearch::Stage::Idle;
    // Read Disc stays pressable during a search and is only disabled while the disc itself is
    // being read.
    ReadDisc->setEnabled(m_search.stage() != CoverSearch::Stage::ReadingDisc);
    CancelSearch->setEnabled(busy);
    // Taking a release needs both an idle search and a selected row.
    UseRelease->setEnabled(!busy && Results->currentItem());
    // A range of 0 to 0 makes the bar show ongoing work, and 0 to 1 at value 0 shows it empty.
    Progress->setRange(0, busy ? 0 : 1);
    Progress->setValue(0);
}

void FindCover::closeEvent(QCloseEvent* event)
{
    // The search outlives this window, which deletes itself on close, so its running work is
    // stopped here.
    m_search.cancel();
    event->accept();
}

} // namespace tessaly
