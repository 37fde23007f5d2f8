#pragma once

#include "base/RuntimeError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace tessaly {

// The cover-site list CvrS.bin: section "Coversites" holds records of four entries in a row (name,
// "SiteURL" = address, description, rating from "0" to "5"). Only "SiteURL" keys are looked at; the
// entries are taken in file order. Pure functions of the file's bytes.
class CoverSiteList {
public:
    struct Entry {
        QString key;
        QString value;
    };
    // What a click on a site shows.
    struct SiteInfo {
        QString name;
        QString description;
        // Width of the star picture in pixels; 0 hides it; no value keeps the width it has.
        std::optional<int> ratingWidth;
    };
    // A click whose record is cut short: the fields found before the gap are still shown.
    struct CutRecord {
        std::optional<QString> name;
        std::optional<QString> description;
    };

    // Missing section, an empty one or a line without "=" make the list damaged.
    static std::variant<CoverSiteList, RuntimeError> read(const QByteArray& bytes);
    // As read() sees it, for the download's check before the file is stored.
    static std::optional<RuntimeError> check(const QByteArray& bytes);

    // The addresses of every record, in alphabetical order, letter case ignored.
    QStringList sortedAddresses() const;
    // The fields around the last entry whose value equals address, whatever its key.
    std::variant<SiteInfo, CutRecord> info(const QString& address) const;

    // The star picture's width for a rating value; empty for a value that is not a rating.
    static std::optional<int> ratingWidth(const QString& rating);
    static constexpr int FullRatingWidth = 105;
    static constexpr int InitialRatingWidth = 100;

    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace tessaly
