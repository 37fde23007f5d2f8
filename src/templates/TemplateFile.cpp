/*
 * Reads and writes the INI-style template files through CDS_CIni. Tables of member pointers
 * (Lengths, Texts, FaceLengths) drive both read() and write(), so both take the same keys in the
 * same order. fromLayout builds a TemplateFile from a CoverLayout, and TemplateLoad::plan turns
 * one back into a layout. write() never writes the target directly: it fills a temporary file
 * beside it and renames that file over the target only when every value went in.
 */
#include "templates/TemplateFile.h"

#include "settings/CDS_CIni.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tessaly {

namespace {

const QString Pos = QStringLiteral("POS");
const QString Details = QStringLiteral("DETAILS");
const QString Faces = QStringLiteral("FACES");
// Far more faces than any case has; the numbering stops here whatever the file holds.
constexpr int MostFaces = 64;

// Pairs a face key's prefix with the TemplateFace member that holds its value.
struct FaceKey {
    const char* name;
    LengthText TemplateFace::*field;
};
const FaceKey FaceLengths[] = {
    {"X", &TemplateFace::x}, {"Y", &TemplateFace::y}, {"W", &TemplateFace::w},
    {"H", &TemplateFace::h}, {"Hole", &TemplateFace::hole},
};

// Example: faceKey("X", 2, 3) gives "X2_3".
QString faceKey(const char* name, int slot, int number)
{
    return QStringLiteral("%1%2_%3").arg(QString::fromLatin1(name)).arg(slot).arg(number);
}

// At most ten significant digits, with trailing zeros dropped: 12.5 cm gives "12.5".
QString cmText(Length length)
{
    return QString::number(length.toCm(), 'g', 10);
}

// A key's section, its name, and the TemplateFile member that holds its value.
template <typename Value> struct Key {
    const QString* section;
    const char* name;
    Value TemplateFile::*field;
};

// File order of a written template, positions first; reading takes the same keys.
const Key<LengthText> Lengths[] = {
    {&Pos, "X1", &TemplateFile::X1}, {&Pos, "Y1", &TemplateFile::Y1}, {&Pos, "W1", &TemplateFile::W1},
    {&Pos, "H1", &TemplateFile::H1}, {&Pos, "X2", &TemplateFile::X2}, {&Pos, "Y2", &TemplateFile::Y2},
    {&Pos, "W2", &TemplateFile::W2}, {&Pos, "H2", &TemplateFile::H2},
};
const Key<QString> Texts[] = {
    {&Details, "TEMPNAME", &TemplateFile::TEMPNAME},
    {&Details, "PRINTORT", &TemplateFile::PRINTORT},
    {&Details, "COVERS", &TemplateFile::COVERS},
};

const QString Portrait = QStringLiteral("1");
const QString Landscape = QStringLiteral("2");

// A read takes away the spaces around a value and then one pair of matching quotes, so a value they
// would change (a name 'Box' in quotes) goes inside one more pair.
QString asWritten(const QString& value)
{
    // A lone quote character does not count as quoted; "'Box'" is written as "\"'Box'\"" and reads
    // back as 'Box'. A value such as " A" counts as spaced and is quoted too.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    const bool spaced = value != value.trimmed();
    return quoted || spaced ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

TemplateFile TemplateFile::read(const QString& path)
{
    CDS_CIni ini;
    ini.setFilename(path);
    TemplateFile file;
    // A key that is missing gives an empty text, and so an empty LengthText.
    for (const Key<LengthText>& key : Lengths) {
        QString text;
        ini.ReadValue(*key.section, QString::fromLatin1(key.name), text);
        file.*key.field = LengthText(text);
    }
    for (const Key<QString>& key : Texts)
        ini.ReadValue(*key.section, QString::fromLatin1(key.name), file.*key.field);
    for (int slot : {1, 2}) {
        QList<TemplateFace>& faces = slot == 1 ? file.faces1 : file.faces2;
        // Faces are read only up to the first number without a kind: with Kind1_1 and Kind1_3 but
        // no Kind1_2, slot 1 gets one face.
        for (int n = 1; n <= MostFaces; ++n) {
            TemplateFace face;
            ini.ReadValue(Faces, faceKey("Kind", slot, n), face.kind);
            if (face.kind.isEmpty())
                break;
            for (const FaceKey& key : FaceLengths) {
                QString text;
                ini.ReadValue(Faces, faceKey(key.name, slot, n), text);
                face.*key.field = LengthText(text);
            }
            faces << face;
        }
    }
    return file;
}

std::optional<Orientation> TemplateFile::orientation() const
{
    if (PRINTORT == Portrait)
        return Orientation::Portrait;
    if (PRINTORT == Landscape)
        return Orientation::Landscape;
    return std::nullopt;
}

TemplateFile TemplateFile::fromLayout(const CoverLayout& layout, const QString& name, bool twoCovers)
{
    TemplateFile file;
    file.X1 = layout.slot1.x;
    file.Y1 = layout.slot1.y;
    // W takes the slot's h and H takes its w; plan reads the slot back as SlotLayout{X, Y, H, W},
    // so the crossing undoes itself.
    file.W1 = layout.slot1.h;
    file.H1 = layout.slot1.w;
    // With one cover the slot 2 values stay empty, and write() skips empty values, so the file has
    // no X2 to H2 keys.
    if (twoCovers) {
        file.X2 = layout.slot2.x;
        file.Y2 = layout.slot2.y;
        file.W2 = layout.slot2.h;
        file.H2 = layout.slot2.w;
    }
    for (int slot = 1; slot <= (twoCovers ? 2 : 1); ++slot) {
        // A slot without design faces gets an empty face list and so no FACES keys.
        if (layout.designFaces(slot).empty())
            continue;
        QList<TemplateFace>& faces = slot == 1 ? file.faces1 : file.faces2;
        for (const CoverFace& face : layout.faces(slot)) {
            // Only a disc face carries a hole; the empty hole of any other kind is not written.
            faces << TemplateFace{CoverFaces::kindName(face.kind),
                                  cmText(face.box.x),
                                  cmText(face.box.y),
                                  cmText(face.box.w),
                                  cmText(face.box.h),
                                  face.kind == FaceKind::Disc ? cmText(face.hubHole) : QString()};
        }
    }
    file.TEMPNAME = name;
    // Every orientation other than portrait is stored as landscape.
    file.PRINTORT = layout.orientation == Orientation::Portrait ? Portrait : Landscape;
    file.COVERS = twoCovers ? QStringLiteral("2") : QStringLiteral("1");
    return file;
}

bool TemplateFile::write(const QString& path, QString* error) const
{
    // A unique name beside the target that does not match the template pattern, so a crash leaves
    // no menu entry behind. The INI engine creates the file itself, with the usual permissions.
    QString temporary;
    {
        // The reservation only yields a unique name: the QTemporaryFile removes its file when it
        // leaves this block, and the INI engine then creates the file itself. error must point to
        // a string, because it is written without a check.
        QTemporaryFile reserve(QFileInfo(path).absolutePath() + QStringLiteral("/.template-XXXXXX.new"));
        if (!reserve.open()) {
            *error = reserve.errorString();
            return false;
        }
        temporary = reserve.fileName();
    }
    CDS_CIni ini;
    ini.setFilename(temporary);
    // Empty values are skipped and count as written, so a read finds those keys missing, which
    // reads as empty again.
    const auto put = [&](const QString& section, const char* name, const QString& value) {
        return value.isEmpty() || ini.WriteValue(section, QString::fromLatin1(name), asWritten(value));
    };
    bool written = true;
    // After the first failed write, written stays false and the && skips every later write.
    for (const Key<LengthText>& key : Lengths)
        written = written && put(*key.section, key.name, (this->*key.field).text());
    for (const Key<QString>& key : Texts)
        written = written && put(*key.section, key.name, this->*key.field);
    for (int slot : {1, 2}) {
        int n = 0;
        for (const TemplateFace& face : faces(slot)) {
            // Faces are numbered from 1 in each slot with no gaps, which is what read() needs; a
            // face with an empty kind gets no Kind key, and read() would stop there.
            ++n;
            const auto putFace = [&](const char* name, const QString& value) {
                return value.isEmpty() || ini.WriteValue(Faces, faceKey(name, slot, n), asWritten(value));
            };
            written = written && putFace("Kind", face.kind);
            for (const FaceKey& key : FaceLengths)
                written = written && putFace(key.name, (face.*key.field).text());
        }
    }
    // On failure the temporary file is deleted and any old template stays as it was.
    if (!written) {
        *error = ini.LastErrorDescription();
        QFile::remove(temporary);
        return false;
    }
    // rename() replaces an existing template in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        // The temporary file is removed when the rename fails, so no partial file is left beside
        // the target.
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace tessaly
