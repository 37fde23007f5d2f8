/*
 * Turns a CoverFile into the JSON text of its manifest and back. Writing builds one QJsonObject
 * per part (slot layouts with their faces, text items and slots) and joins them under a root that
 * also holds format, program, cover type, template and slot count. Enum values are written as the
 * names in the Names tables. Reading parses the bytes, then readInto walks the same tree with one
 * Reader per object. Each Reader checks the type of each key it is asked for, gives a default for
 * a missing one, throws an InvalidFileFormat error naming the dotted path of a bad value, and on
 * closing appends every key nobody asked for to cover.leftOut.
 */
#include "coverfile/CoverManifest.h"

#include "base/RuntimeError.h"
#include "base/Version.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tessaly::CoverManifest {

namespace {

// Names of an enum's values as the manifest writes them, in the enum's order.
template <typename E> struct Names {
    // Each value is listed once; lookups scan the list in order, which is cheap for tables of two
    // or three entries.
    std::initializer_list<std::pair<E, const char*>> names;

    // A value not in the table gives an empty string, and on reading an empty name matches nothing
    // in named().
    QString of(E value) const
    {
        for (const auto& [e, name] : names)
            if (e == value)
                return QString::fromLatin1(name);
        return {};
    }
    // Matching is exact and case-sensitive: "Portrait" finds nothing, and Reader::named then
    // treats it as damage.
    std::optional<E> named(const QString& text) const
    {
        for (const auto& [e, name] : names)
            if (text == QLatin1String(name))
                return e;
        return std::nullopt;
    }
};

// Writing and reading both use these tables, so renaming an entry changes the file format in both
// directions.
const Names<Orientation> Orientations{{{Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}}};
const Names<TextItem::Kind> Kinds{{{TextItem::Kind::Plain, "plain"}, {TextItem::Kind::TrackList, "trackList"}}};
const Names<TextItem::Size> Sizes{{{TextItem::Size::Fixed, "fixed"}, {TextItem::Size::Fit, "fit"}}};
const Names<TextItem::Effect> Effects{
    {{TextItem::Effect::None, "none"}, {TextItem::Effect::Outline, "outline"}, {TextItem::Effect::Shadow, "shadow"}}};
// Horizontals and Verticals both contain "centre"; they are separate tables so each name maps back
// to its own enum's value.
const Names<TextItem::Horizontal> Horizontals{{{TextItem::Horizontal::Left, "left"},
                                               {TextItem::Horizontal::Centre, "centre"},
                                               {TextItem::Horizontal::Right, "right"}}};
const Names<TextItem::Vertical> Verticals{
    {{TextItem::Vertical::Top, "top"}, {TextItem::Vertical::Centre, "centre"}, {TextItem::Vertical::Bottom, "bottom"}}};

// Lengths are written as plain cm numbers, which readBox and readFaces turn back with Length::cm.
QJsonObject boxObject(const SlotGeometry& box)
{
    return {{QStringLiteral("x"), box.x.toCm()},
            {QStringLiteral("y"), box.y.toCm()},
            {QStringLiteral("w"), box.w.toCm()},
            {QStringLiteral("h"), box.h.toCm()}};
}

// The slot's x, y, w, h are kept as the text typed (text()), while each face carries a box and a
// hub hole in cm; readInto reads the first back as text and the second as lengths.
QJsonObject slotLayoutObject(const SlotLayout& slot, const SlotFaces& faces)
{
    QJsonArray faceArray;
    for (const CoverFace& face : faces) {
        QJsonObject o = boxObject(face.box);
        o.insert(QStringLiteral("kind"), CoverFaces::kindName(face.kind));
        o.insert(QStringLiteral("hole"), face.hubHole.toCm());
        faceArray.append(o);
    }
    return {{QStringLiteral("x"), slot.x.text()},
            {QStringLiteral("y"), slot.y.text()},
            {QStringLiteral("w"), slot.w.text()},
            {QStringLiteral("h"), slot.h.text()},
            {QStringLiteral("faces"), faceArray}};
}

// Every field is written, defaults included. The colour is written as "#aarrggbb" through
// QColor::HexArgb, which QColor::fromString parses on reading.
QJsonObject textObject(const TextItem& item)
{
    QJsonObject o{{QStringLiteral("text"), item.text},
                  {QStringLiteral("kind"), Kinds.of(item.kind)},
                  {QStringLiteral("face"), item.face},
                  {QStringLiteral("margin"), item.margin.toCm()},
                  {QStringLiteral("family"), item.family},
                  {QStringLiteral("bold"), item.bold},
                  {QStringLiteral("italic"), item.italic},
                  {QStringLiteral("size"), Sizes.of(item.size)},
                  {QStringLiteral("points"), item.points},
                  {QStringLiteral("minPoints"), item.minPoints},
                  {QStringLiteral("maxPoints"), item.maxPoints},
                  {QStringLiteral("colour"), item.colour.name(QColor::HexArgb)},
                  {QStringLiteral("horizontal"), Horizontals.of(item.horizontal)},
                  {QStringLiteral("vertical"), Verticals.of(item.vertical)},
                  {QStringLiteral("rotation"), item.rotation},
                  {QStringLiteral("effect"), Effects.of(item.effect)}};
    // An unset box is left out instead of written empty; readText sets a box only when the key is
    // present.
    if (item.box)
        o.insert(QStringLiteral("box"), boxObject(*item.box));
    return o;
}

// Reads one object of the manifest: each value by its key, missing ones as their default, and notes
// the keys it was not asked for. `path` names the object in messages ("slots[0].texts[2]").
class Reader {
public:
    // leftOut must outlive the reader because the destructor appends to it; all readers of one
    // file share the cover's list.
    Reader(const QJsonObject& object, QString path, QStringList* leftOut)
        : m_object(object)
        , m_path(std::move(path))
        , m_leftOut(leftOut)
    {
    }
    // Lists the keys no read asked for.
    ~Reader()
    {
        // This runs when the reader leaves scope, so each object's leftover keys are listed as its
        // reading ends, in the order the readers close. A key that was only tested with has() does
        // not count as asked.
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!m_asked.contains(it.key()))
                m_leftOut->append(name(it.key()));
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Builds a key's dotted path: path "slots[0]" and key "texts[2]" give "slots[0].texts[2]". The
    // root reader has an empty path, so its keys stand alone.
    QString name(const QString& key) const { return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key; }

    // The key is marked as asked even when it is missing or of the wrong type. A missing key comes
    // back undefined so the caller's fallback applies; a present value of another JSON type, null
    // included, throws.
    QJsonValue value(const QString& key, QJsonValue::Type type)
    {
        m_asked.append(key);
        const QJsonValue v = m_object.value(key);
        if (!v.isUndefined() && v.type() != type)
            throw wrong(key);
        return v;
    }
    QString text(const QString& key, const QString& fallback = {})
    {
        return value(key, QJsonValue::String).toString(fallback);
    }
    bool flag(const QString& key, bool fallback = false) { return value(key, QJsonValue::Bool).toBool(fallback); }
    // A missing key gives the fallback; a result that is not finite is refused.
    double number(const QString& key, double fallback)
    {
        const double n = value(key, QJsonValue::Double).toDouble(fallback);
        if (!std::isfinite(n))
            throw wrong(key);
        return n;
    }
    // Only integral numbers within ±1e6 pass, so the conversion to int cannot overflow: 90 gives
    // 90, while 2.5 and 3e9 throw.
    int whole(const QString& key, int fallback)
    {
        const double n = number(key, fallback);
        if (n != std::floor(n) || std::abs(n) > 1e6)
            throw wrong(key);
        return int(n);
    }
    // The fallback is converted to cm first and back, so a missing key returns a length equal to
    // the fallback.
    Length length(const QString& key, Length fallback) { return Length::cm(number(key, fallback.toCm())); }
    // A missing key gives the fallback; a non-string, or a string the table does not name, throws.
    template <typename E> E named(const QString& key, const Names<E>& names, E fallback)
    {
        const QJsonValue v = value(key, QJsonValue::String);
        if (v.isUndefined())
            return fallback;
        const std::optional<E> e = names.named(v.toString());
        if (!e)
            throw wrong(key);
        return *e;
    }
    QJsonArray array(const QString& key) { return value(key, QJsonValue::Array).toArray(); }
    QJsonObject object(const QString& key) { return value(key, QJsonValue::Object).toObject(); }
    // This does not mark the key as asked; the read that follows it does.
    bool has(const QString& key) const { return m_object.contains(key); }

    // Damage at this key.
    RuntimeError wrong(const QString& key) const
    {
        // The message names the manifest and the full path, for example "cover.json holds a wrong
        // value at slots[0].texts[2].points".
        RuntimeError e = RuntimeError::of(Err::InvalidFileFormat);
        e.description += QStringLiteral(": ") + Name + QStringLiteral(" holds a wrong value at ") + name(key);
        return e;
    }

private:
    const QJsonObject m_object;
    const QString m_path;
    QStringList* m_leftOut;
    QStringList m_asked;
};

// The objects of an array, each of which must be an object.
QList<QJsonObject> objects(Reader& reader, const QString& key)
{
    // A missing array reads as empty and gives an empty list. A non-object element throws at the
    // array's key, not at the element's index.
    QList<QJsonObject> list;
    for (const QJsonValue& v : reader.array(key)) {
        if (!v.isObject())
            throw reader.wrong(key);
        list.append(v.toObject());
    }
    return list;
}

// Each of x, y, w, h defaults to a default-constructed Length when missing; keys left over are
// listed under the box's own path.
SlotGeometry readBox(const QJsonObject& object, const QString& path, QStringList* leftOut)
{
    Reader r(object, path, leftOut);
    return {r.length(QStringLiteral("x"), {}), r.length(QStringLiteral("y"), {}), r.length(QStringLiteral("w"), {}),
            r.length(QStringLiteral("h"), {})};
}

// Takes the slot's reader instead of its object, so "faces" is marked as asked on that reader and
// each face's path extends the slot's path, for example "layout.slots[1].faces[0]".
SlotFaces readFaces(Reader& slot, QStringList* leftOut)
{
    SlotFaces faces;
    const QList<QJsonObject> list = objects(slot, QStringLiteral("faces"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = slot.name(QStringLiteral("faces[%1]").arg(i));
        Reader r(list[i], path, leftOut);
        // A kind that CoverFaces::kindNamed does not recognise throws at this face's "kind".
        const std::optional<FaceKind> kind = CoverFaces::kindNamed(r.text(QStringLiteral("kind")));
        if (!kind)
            throw r.wrong(QStringLiteral("kind"));
        // The box is read after the kind and hole.
        CoverFace face{*kind, {}, r.length(QStringLiteral("hole"), {})};
        face.box = {r.length(QStringLiteral("x"), {}), r.length(QStringLiteral("y"), {}),
                    r.length(QStringLiteral("w"), {}), r.length(QStringLiteral("h"), {})};
        faces.push_back(face);
    }
    return faces;
}

// Starts from a default TextItem, so each missing key keeps that default. bold and italic are the
// exception: they default to false whatever TextItem holds.
TextItem readText(const QJsonObject& object, const QString& path, QStringList* leftOut)
{
    Reader r(object, path, leftOut);
    TextItem item;
    item.text = r.text(QStringLiteral("text"));
    item.kind = r.named(QStringLiteral("kind"), Kinds, item.kind);
    item.face = r.whole(QStringLiteral("face"), item.face);
    if (r.has(QStringLiteral("box")))
        item.box = readBox(r.object(QStringLiteral("box")), r.name(QStringLiteral("box")), leftOut);
    item.margin = r.length(QStringLiteral("margin"), item.margin);
    item.family = r.text(QStringLiteral("family"), item.family);
    item.bold = r.flag(QStringLiteral("bold"));
    item.italic = r.flag(QStringLiteral("italic"));
    item.size = r.named(QStringLiteral("size"), Sizes, item.size);
    item.points = r.number(QStringLiteral("points"), item.points);
    item.minPoints = r.number(QStringLiteral("minPoints"), item.minPoints);
    item.maxPoints = r.number(QStringLiteral("maxPoints"), item.maxPoints);
    // These checks run after all three sizes are read, so minPoints can be compared with
    // maxPoints: 0 points throws at points, and minPoints 6 with maxPoints 4 throws at minPoints.
    if (!(item.points > 0))
        throw r.wrong(QStringLiteral("points"));
    if (!(item.minPoints > 0 && item.minPoints <= item.maxPoints))
        throw r.wrong(QStringLiteral("minPoints"));
    // The colour is parsed only when present; an unparsable string gives an invalid QColor, which
    // is damage.
    if (r.has(QStringLiteral("colour"))) {
        item.colour = QColor::fromString(r.text(QStringLiteral("colour")));
        if (!item.colour.isValid())
            throw r.wrong(QStringLiteral("colour"));
    }
    item.horizontal = r.named(QStringLiteral("horizontal"), Horizontals, item.horizontal);
    item.vertical = r.named(QStringLiteral("vertical"), Verticals, item.vertical);
    item.rotation = r.whole(QStringLiteral("rotation"), item.rotation);
    // Only the quarter turns 0, 90, 180 and 270 pass: 450 and -90 both leave remainder 0 but fall
    // outside the range.
    if (item.rotation % 90 != 0 || item.rotation < 0 || item.rotation >= 360)
        throw r.wrong(QStringLiteral("rotation"));
    item.effect = r.named(QStringLiteral("effect"), Effects, item.effect);
    return item;
}

// Fills a fresh cover in manifest order; pictures[i] receives slot i's picture entry name, which
// is empty when the key is missing.
void readInto(CoverFile& cover, const QJsonObject& object, std::array<QString, 2>* pictures)
{
    Reader root(object, {}, &cover.leftOut);
    // A missing format defaults to 0 and is refused, so the key is in effect required; any number
    // from 1 up is read, newer ones included.
    if (root.whole(QStringLiteral("format"), 0) < 1)
        throw root.wrong(QStringLiteral("format"));
    // program is read only to mark it as asked and to check that it is a string.
    root.value(QStringLiteral("program"), QJsonValue::String);
    // coverType must name a catalogue entry; for an unknown one the message also quotes the text
    // found.
    cover.type = CoverCatalogue::find(root.text(QStringLiteral("coverType")));
    if (!cover.type) {
        RuntimeError e = root.wrong(QStringLiteral("coverType"));
        e.description += QStringLiteral(": \"") + root.text(QStringLiteral("coverType")) +
                         QStringLiteral("\" is no cover type of this version");
        throw e;
    }
    cover.templateName = root.text(QStringLiteral("template"));
    // A missing slotCount takes the cover type's own count, which must still be 1 or 2.
    cover.slotCount = root.whole(QStringLiteral("slotCount"), cover.type->slotCount());
    if (cover.slotCount != 1 && cover.slotCount != 2)
        throw root.wrong(QStringLiteral("slotCount"));

    {
        // This block is scoped so the layout reader closes and lists its leftover keys before the
        // slots are read.
        Reader layout(root.object(QStringLiteral("layout")), QStringLiteral("layout"), &cover.leftOut);
        CoverLayout& l = cover.layout;
        l.orientation = layout.named(QStringLiteral("orientation"), Orientations, l.orientation);
        l.TName = layout.text(QStringLiteral("title"));
        // Exactly two slot layouts are required. n runs 1 and 2 because l.slot() and
        // l.designFaces() count from 1, while the array and the path count from 0.
        const QList<QJsonObject> slotLayouts = objects(layout, QStringLiteral("slots"));
        if (slotLayouts.size() != 2)
            throw layout.wrong(QStringLiteral("slots"));
        for (int n : {1, 2}) {
            Reader slot(slotLayouts[n - 1], layout.name(QStringLiteral("slots[%1]").arg(n - 1)), &cover.leftOut);
            l.slot(n) = {slot.text(QStringLiteral("x")), slot.text(QStringLiteral("y")), slot.text(QStringLiteral("w")),
                         slot.text(QStringLiteral("h"))};
            l.designFaces(n) = readFaces(slot, &cover.leftOut);
        }
    }

    // Exactly two slot objects are required; each slot's picture name goes into the matching index
    // of pictures.
    const QList<QJsonObject> slotList = objects(root, QStringLiteral("slots"));
    if (slotList.size() != 2)
        throw root.wrong(QStringLiteral("slots"));
    for (size_t i = 0; i < cover.slotValues.size(); ++i) {
        CoverFile::Slot& slot = cover.slotValues[i];
        Reader r(slotList[qsizetype(i)], QStringLiteral("slots[%1]").arg(i), &cover.leftOut);
        (*pictures)[i] = r.text(QStringLiteral("picture"));
        slot.opened = r.flag(QStringLiteral("opened"));
        slot.framed = r.flag(QStringLiteral("framed"));
        slot.infoLine = r.text(QStringLiteral("infoLine"));
        slot.caption = r.text(QStringLiteral("caption"));
        const QList<QJsonObject> texts = objects(r, QStringLiteral("texts"));
        // The texts are appended to the slot's list in file order.
        for (qsizetype t = 0; t < texts.size(); ++t)
            slot.texts.push_back(readText(texts[t], r.name(QStringLiteral("texts[%1]").arg(t)), &cover.leftOut));
    }
}

} // namespace

// Each key written here is looked up by the same name in readInto, so the two must change
// together. The layout is written from slot1/faces1 and slot2/faces2 directly.
QByteArray write(const CoverFile& cover, const std::array<QString, 2>& pictures)
{
    const CoverLayout& l = cover.layout;
    QJsonArray slotLayouts{slotLayoutObject(l.slot1, l.faces1), slotLayoutObject(l.slot2, l.faces2)};
    QJsonArray slotList;
    for (size_t i = 0; i < cover.slotValues.size(); ++i) {
        const CoverFile::Slot& slot = cover.slotValues[i];
        QJsonArray texts;
        for (const TextItem& item : slot.texts)
            texts.append(textObject(item));
        QJsonObject o{{QStringLiteral("opened"), slot.opened},
                      {QStringLiteral("framed"), slot.framed},
                      {QStringLiteral("infoLine"), slot.infoLine},
                      {QStringLiteral("caption"), slot.caption},
                      {QStringLiteral("texts"), texts}};
        // A slot with no picture leaves the key out; readInto reads it back as an empty name.
        if (!pictures[i].isEmpty())
            o.insert(QStringLiteral("picture"), pictures[i]);
        slotList.append(o);
    }
    // format is the constant Format; coverType is the catalogue entry text, or empty when the
    // cover has no type.
    const QJsonObject root{
        {QStringLiteral("format"), Format},
        {QStringLiteral("program"), QStringLiteral("Tessaly ") + Version::text()},
        {QStringLiteral("coverType"), cover.type ? cover.type->entry : QString()},
        {QStringLiteral("template"), cover.templateName},
        {QStringLiteral("slotCount"), cover.slotCount},
        {QStringLiteral("layout"),
         QJsonObject{{QStringLiteral("orientation"), Orientations.of(l.orientation)},
                     {QStringLiteral("title"), l.TName},
                     {QStringLiteral("slots"), slotLayouts}}},
        {QStringLiteral("slots"), slotList},
    };
    // toJson without arguments writes indented text.
    return QJsonDocument(root).toJson();
}

// The top level must parse to a JSON object; a syntax error or a top-level array throws, with Qt's
// parse message in the description.
CoverFile read(const QByteArray& json, std::array<QString, 2>* pictures)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject()) {
        RuntimeError e = RuntimeError::of(Err::InvalidFileFormat);
        e.description += QStringLiteral(": ") + Name + QStringLiteral(" is damaged (") + error.errorString() +
                         QLatin1Char(')');
        throw e;
    }
    CoverFile cover;
    // The readers list what they leave out as they close, before the cover is handed back.
    readInto(cover, document.object(), pictures);
    return cover;
}

} // namespace tessaly::CoverManifest
