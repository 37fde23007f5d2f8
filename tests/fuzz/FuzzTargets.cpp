/*
 * Fuzz targets that each turn one raw input into a file or byte array, run one reader, store or
 * parser over it, and abort through check when a stated property fails. plainText peels short
 * letter-and-digit strings off the head of the input and advances the caller's data pointer and
 * size, so the ini target calls it before scratchFile writes what is left as the file.
 * otherSections takes a snapshot of every section but the one being written, so the ini target can
 * compare before and after the write. The header and picture targets catch only RuntimeError and
 * check its number; any other exception, and anything thrown in the remaining targets, leaves the
 * target uncaught.
 */
#include "FuzzTargets.h"

#include "base/RuntimeError.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"
#include "online/CoverSiteList.h"
#include "online/UpdateDescription.h"
#include "settings/CDS_CIni.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateLoad.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tessaly::fuzz {

namespace {

// Prints the failed property and aborts, so the run ends and the input is kept as a crash; it
// returns only when the condition holds.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

// Takes plain names and values from the input's head: letters and digits only, so the read-back
// text is exactly what was written.
QString plainText(const uint8_t*& data, size_t& size, int maxLength, int minLength)
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The first byte picks the length within minLength to maxLength: for example, maxLength 8,
    // minLength 1 and a first byte of 20 give 1 + 20 % 8 = 5 characters. With no input left, the
    // length is minLength.
    const int length = size > 0 ? minLength + data[0] % (maxLength - minLength + 1) : minLength;
    if (size > 0)
        ++data, --size;
    QString text;
    for (int i = 0; i < length; ++i) {
        // Once the input is used up, the loop index is taken as the byte, so the string still
        // reaches its chosen length.
        const uint8_t c = size > 0 ? *data : uint8_t(i);
        if (size > 0)
            ++data, --size;
        // sizeof Alphabet counts the terminating null, so subtracting one keeps the index on the
        // 62 letters and digits.
        text += QLatin1Char(Alphabet[c % (sizeof Alphabet - 1)]);
    }
    return text;
}

QHash<QString, QStringList> otherSections(CDS_CIni& ini, const QString& written)
{
    QHash<QString, QStringList> sections;
    QStringList names;
    ini.Enum_SectionNames(names);
    for (const QString& name : names) {
        // Names are matched without their surrounding spaces, as the store reads them.
        if (name.trimmed().compare(written, Qt::CaseInsensitive) == 0 || sections.contains(name.toLower()))
            continue;
        QStringList keys, values;
        ini.ReadSection(name, keys, values);
        // Keys and values go into one list, so a change to either makes the snapshots differ.
        sections.insert(name.toLower(), keys + values);
    }
    return sections;
}

} // namespace

QString scratchFile(const char* name, const uint8_t* data, size_t size)
{
    const QString folder = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The process id and the target name go into the path, so parallel fuzzing processes and
    // different targets write different files.
    const QString path = folder + QStringLiteral("/tessaly-fuzz-%1-%2").arg(::getpid()).arg(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

void ini(const uint8_t* data, size_t size)
{
    // The order matters: each call takes its bytes from the head of the input. Section and key get
    // 1 to 8 characters, the value 1 to 200, and only the rest becomes the file's contents.
    const QString section = plainText(data, size, 8, 1);
    const QString key = plainText(data, size, 8, 1);
    const QString value = plainText(data, size, 200, 1);
    const QString path = scratchFile("ini", data, size);
    CDS_CIni store;
    store.setFilename(path);
    // The snapshot is taken after the store is pointed at the file and before the write, so the
    // later comparison covers exactly this one write.
    const QHash<QString, QStringList> before = otherSections(store, section);
    check(store.WriteValue(section, key, value), "write succeeds");
    QString read;
    check(store.ReadValue(section, key, read) && read == value, "written value reads back");
    check(otherSections(store, section) == before, "other sections unchanged");
    QFile::remove(path);
}

void header(const uint8_t* data, size_t size)
{
    const QString path = scratchFile("header", data, size);
    CImageInfo info;
    try {
        info.ReadImageInfo(path);
    } catch (const RuntimeError& e) {
        // Any RuntimeError with another number aborts.
        check(e.number == Err::Overflow, "only a depth overflow is raised");
    }
    QFile::remove(path);
}

void picture(const uint8_t* data, size_t size)
{
    const QString path = scratchFile("picture", data, size);
    try {
        const QImage image = PictureFile::load(path);
        check(!image.isNull() && PictureLimits::acceptable(image.size()), "a loaded picture is within the limit");
        check(image.format() == QImage::Format_RGB32, "slot pictures are 32-bit");
    } catch (const RuntimeError& e) {
        check(e.number == Err::InvalidPicture, "a bad picture is 481");
    }
    // A picture that is only printed takes a path of its own for JPEG: shrunk while it decodes.
    const QSize printSize(7, 5);
    try {
        // The second load passes a print size and takes the load path the comment above describes
        // for JPEG, under the same limit as the first.
        const QImage image = PictureFile::load(path, printSize);
        check(!image.isNull() && PictureLimits::acceptable(image.size()), "a printed picture is within the limit");
    } catch (const RuntimeError& e) {
        check(e.number == Err::InvalidPicture, "a bad printed picture is 481");
    }
    QFile::remove(path);
}

void templateFile(const uint8_t* data, size_t size)
{
    const QString path = scratchFile("template.tsy", data, size);
    const TemplateFile file = TemplateFile::read(path);
    const TemplateLoad load = TemplateLoad::plan(file, CoverLayout{});
    // Both image placements run with fixed rectangles over whatever the plan holds.
    load.image1(QRect(24, 144, 241, 177));
    load.image2(QRect(360, 144, 169, 177));
    // A number off the sheet makes the template corrupt; text that is no number fails at printing.
    const auto onSheet = [](const SlotLayout& slot) {
        for (const LengthText* value : {&slot.x, &slot.y, &slot.w, &slot.h}) {
            const std::optional<Length> length = value->length();
            // A value that does not parse as a length passes here; one that parses must lie from
            // zero to 100 cm.
            if (length && !(*length >= Length() && *length <= Length::cm(100)))
                return false;
        }
        return true;
    };
    const CoverLayout& l = load.layout;
    // Slot 1 is checked unless the plan is Corrupt; slot 2 only when it holds two covers.
    if (load.outcome != TemplateLoad::Outcome::Corrupt)
        check(onSheet(l.slot1), "slot 1 lies on the sheet");
    if (load.outcome == TemplateLoad::Outcome::TwoCovers)
        check(onSheet(l.slot2), "slot 2 lies on the sheet");
    QFile::remove(path);
}

void siteList(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto list = CoverSiteList::read(bytes);
    // check reports a problem exactly when read returns a RuntimeError; the oracle fails when they
    // disagree.
    check(CoverSiteList::check(bytes).has_value() == std::holds_alternative<RuntimeError>(list),
          "the check and the reader agree");
    if (const auto* sites = std::get_if<CoverSiteList>(&list)) {
        // info is called on every sorted address only so that its code runs; the results are
        // discarded.
        for (const QString& address : sites->sortedAddresses())
            sites->info(address);
    }
}

void updateDescription(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto description = UpdateDescription::read(bytes);
    // offer runs only on a description that parsed.
    if (const auto* update = std::get_if<UpdateDescription>(&description))
        update->offer(QStringLiteral("220"));
}

} // namespace tessaly::fuzz
