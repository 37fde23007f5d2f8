/*
 * Edits a slot's text items by copying the document's list, changing the copy and handing it back
 * in a single setTexts. Reads go through item(), which yields nothing for an index outside the
 * list, and most edits go through change(), which skips a write that would leave the item as it
 * was. New items take their face from faceFor and their placement from FaceTexts::onFace; names
 * for the window come from the reader, with English defaults.
 */
#include "document/TextEditing.h"

#include "document/CoverDocument.h"
#include "document/FaceTexts.h"
#include "settings/WindowTexts.h"
#include "text/TrackList.h"

#include <algorithm>

namespace tessaly {

namespace {

bool uprightSpine(const CoverFace& face)
{
    // A spine counts as upright when it is taller than wide.
    return face.kind == FaceKind::Spine && face.box.h.toCm() > face.box.w.toCm();
}

} // namespace

TextEditing::TextEditing(CoverDocument& document, bool bottomToTop)
    : m_document(document)
    , m_bottomToTop(bottomToTop)
{
}

std::optional<TextItem> TextEditing::item(int slot, int index) const
{
    const std::vector<TextItem>& texts = m_document.texts(slot);
    if (index < 0 || size_t(index) >= texts.size())
        return std::nullopt;
    return texts[size_t(index)];
}

int TextEditing::faceFor(int slot, TextItem::Kind kind) const
{
    // Track lists belong on a back face, every other kind on a front face.
    const FaceKind wanted = kind == TextItem::Kind::TrackList ? FaceKind::Back : FaceKind::Front;
    const SlotFaces faces = m_document.faces(slot);
    // The first face of the wanted kind wins, so with two such faces the earlier one is used.
    const auto found = std::find_if(faces.begin(), faces.end(), [wanted](const CoverFace& f) { return f.kind == wanted; });
    if (found != faces.end())
        return int(found - faces.begin());
    // The largest face is where text is looked for: a tray card's back, not its spines.
    const auto area = [](const CoverFace& f) { return qAbs(f.box.w.toCm() * f.box.h.toCm()); };
    const auto largest = std::max_element(faces.begin(), faces.end(),
                                          [&area](const CoverFace& a, const CoverFace& b) { return area(a) < area(b); });
    // A slot with no faces falls back to face 0; fresh then checks that index against the list.
    return largest == faces.end() ? 0 : int(largest - faces.begin());
}

TextItem TextEditing::fresh(int slot, TextItem::Kind kind) const
{
    const TextItem item = kind == TextItem::Kind::TrackList ? FaceTexts::tracks(TrackList()) : FaceTexts::title(QString());
    const int face = faceFor(slot, kind);
    const SlotFaces faces = m_document.faces(slot);
    // Without a face at that index the item keeps its kind's defaults, unplaced.
    return size_t(face) < faces.size() ? FaceTexts::onFace(item, faces[size_t(face)], face, m_bottomToTop) : item;
}

int TextEditing::add(int slot, TextItem::Kind kind)
{
    std::vector<TextItem> texts = m_document.texts(slot);
    texts.push_back(fresh(slot, kind));
    m_document.setTexts(slot, std::move(texts));
    // The index is read back from the document, since the local list was moved into setTexts.
    return int(m_document.texts(slot).size()) - 1;
}

int TextEditing::fillTracks(const TrackList& tracks)
{
    const auto isTrackList = [](const TextItem& item) { return item.kind == TextItem::Kind::TrackList; };
    // Writes the tracks into one item and hands the whole list to the document; it returns the
    // slot so both loops can return it directly.
    const auto fill = [this, &tracks](int slot, std::vector<TextItem>& texts, size_t index) {
        texts[index].text = tracks.toText();
        m_document.setTexts(slot, std::move(texts));
        return slot;
    };
    // Slots count from 1, so 0 is free to mean nothing was filled. This first pass prefers an
    // existing track list in any slot over making a new one.
    for (int slot = 1; slot <= m_document.slotCount(); ++slot) {
        std::vector<TextItem> texts = m_document.texts(slot);
        const auto found = std::find_if(texts.begin(), texts.end(), isTrackList);
        if (found != texts.end())
            return fill(slot, texts, size_t(found - texts.begin()));
    }
    // Only when no slot holds a track list does this pass add one, on the first slot that has a
    // back face.
    for (int slot = 1; slot <= m_document.slotCount(); ++slot) {
        const SlotFaces faces = m_document.faces(slot);
        if (std::none_of(faces.begin(), faces.end(), [](const CoverFace& f) { return f.kind == FaceKind::Back; }))
            continue;
        std::vector<TextItem> texts = m_document.texts(slot);
        texts.push_back(fresh(slot, TextItem::Kind::TrackList));
        return fill(slot, texts, texts.size() - 1);
    }
    return 0;
}

void TextEditing::remove(int slot, int index)
{
    if (!item(slot, index))
        return;
    std::vector<TextItem> texts = m_document.texts(slot);
    texts.erase(texts.begin() + index);
    m_document.setTexts(slot, std::move(texts));
}

int TextEditing::move(int slot, int index, int by)
{
    const std::optional<TextItem> moving = item(slot, index);
    if (!moving)
        return index;
    std::vector<TextItem> texts = m_document.texts(slot);
    // The target is clamped to the list: in a list of four, moving index 1 by -5 gives 0 and by +5
    // gives 3.
    const int to = std::clamp(index + by, 0, int(texts.size()) - 1);
    if (to == index)
        return index;
    // Erase, then insert at the clamped target: counted in the shorter list, `to` still lands the
    // item at index `to` of the result.
    texts.erase(texts.begin() + index);
    texts.insert(texts.begin() + to, *moving);
    m_document.setTexts(slot, std::move(texts));
    return to;
}

void TextEditing::change(int slot, int index, const TextItem& changed)
{
    const std::optional<TextItem> old = item(slot, index);
    // An unchanged item is not written, so the document is not told of a change that changes
    // nothing.
    if (!old || *old == changed)
        return;
    std::vector<TextItem> texts = m_document.texts(slot);
    texts[size_t(index)] = changed;
    m_document.setTexts(slot, std::move(texts));
}

void TextEditing::placeOnFace(int slot, int index, int face)
{
    std::optional<TextItem> placed = item(slot, index);
    const SlotFaces faces = m_document.faces(slot);
    if (!placed || face < 0 || size_t(face) >= faces.size())
        return;
    // The item was reading along a spine only if it had no box of its own and its face index names
    // an upright spine.
    const bool wasAlongSpine = !placed->box && size_t(placed->face) < faces.size() &&
                               uprightSpine(faces[size_t(placed->face)]);
    // Leaving an upright spine for a face that is not one drops the turn; moving between upright
    // spines keeps it.
    if (wasAlongSpine && !uprightSpine(faces[size_t(face)]))
        placed->rotation = 0;
    // Without a box the item is placed by its face, which onFace sets below.
    placed->box.reset();
    change(slot, index, FaceTexts::onFace(*placed, faces[size_t(face)], face, m_bottomToTop));
}

void TextEditing::placeInOwnBox(int slot, int index)
{
    std::optional<TextItem> placed = item(slot, index);
    if (!placed || placed->box)
        return;
    // The box the document computes where the item lies now becomes its own, so the text does not
    // jump; with none given the item is unchanged and change writes nothing.
    placed->box = m_document.textBox(slot, *placed);
    change(slot, index, *placed);
}

void TextEditing::setBox(int slot, int index, const QRectF& cm)
{
    std::optional<TextItem> placed = item(slot, index);
    const std::optional<QSizeF> size = m_document.slotSize(slot);
    if (!placed || !size)
        return;
    const QRectF wanted = cm.normalized();
    // Width and height are capped at the slot's, then x and y clamped so the box stays inside: a 4
    // cm wide box at x = 11 on a 12 cm slot moves back to x = 8, and one at x = -2 to x = 0.
    const double w = std::min(wanted.width(), size->width());
    const double h = std::min(wanted.height(), size->height());
    const double x = std::clamp(wanted.x(), 0.0, size->width() - w);
    const double y = std::clamp(wanted.y(), 0.0, size->height() - h);
    placed->box = SlotGeometry::fromCm(QRectF(x, y, w, h));
    change(slot, index, *placed);
}

QString TextEditing::kindName(FaceKind kind, const TextReader& texts)
{
    switch (kind) {
    case FaceKind::Front:
        return WindowTexts::orDefault(texts, QStringLiteral("FaceFront"), QStringLiteral("Front"));
    case FaceKind::Back:
        return WindowTexts::orDefault(texts, QStringLiteral("FaceBack"), QStringLiteral("Back"));
    case FaceKind::Spine:
        return WindowTexts::orDefault(texts, QStringLiteral("FaceSpine"), QStringLiteral("Spine"));
    case FaceKind::Flap:
        return WindowTexts::orDefault(texts, QStringLiteral("FaceFlap"), QStringLiteral("Flap"));
    // Disc leaves the switch for the return below, which also serves any value the switch does not
    // name.
    case FaceKind::Disc:
        break;
    }
    return WindowTexts::orDefault(texts, QStringLiteral("FaceDisc"), QStringLiteral("Disc"));
}

QString TextEditing::listName(const TextItem& item, const TextReader& texts)
{
    // A long line is cut so the list stays narrow; the field below shows it whole.
    constexpr int Longest = 40;
    // The first line with any visible character names the item; its runs of whitespace collapse to
    // single spaces.
    for (const QString& line : item.text.split(QLatin1Char('\n'))) {
        const QString shown = line.simplified();
        if (!shown.isEmpty())
            return shown.size() > Longest ? shown.left(Longest - 1) + QChar(0x2026) : shown;
    }
    return item.kind == TextItem::Kind::TrackList
               ? WindowTexts::orDefault(texts, QStringLiteral("EmptyTracks"), QStringLiteral("(empty track list)"))
               : WindowTexts::orDefault(texts, QStringLiteral("EmptyText"), QStringLiteral("(empty text)"));
}

QStringList TextEditing::faceNames(int slot, const TextReader& texts) const
{
    const SlotFaces faces = m_document.faces(slot);
    QStringList names;
    for (const CoverFace& face : faces) {
        const auto sameKind = [&face](const CoverFace& f) { return f.kind == face.kind; };
        // The faces of the same kind from the start of the array up to this one give its number:
        // the second spine becomes "Spine 2".
        const qsizetype before = std::count_if(faces.data(), &face, sameKind);
        // A kind that occurs once gets no number.
        const bool twice = std::count_if(faces.begin(), faces.end(), sameKind) > 1;
        names << kindName(face.kind, texts) + (twice ? QStringLiteral(" %1").arg(before + 1) : QString());
    }
    return names;
}

} // namespace tessaly
