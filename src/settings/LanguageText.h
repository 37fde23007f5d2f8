#pragma once

#include "settings/CDS_CIni.h"

#include <QString>

namespace tessaly {

class ProgramFolder;

// The interface texts of one language, from Language.dll in the program folder. Construct one at the
// moment the texts are needed: it reads Lang from Settings.ini then, and each text() reads its key from
// the section that Lang names. Nothing is kept between readers, so a language chosen meanwhile applies
// to the next one.
//
//     const LanguageText texts(folder);
//     if (texts.hasLanguage())
//         Command1->setText(texts.text(QStringLiteral("Search")));
//
// A missing file, section or key, or an empty value, gives an empty text; values are at most 254
// characters. The reader is also a function of the key, so it plugs in where a TextReader is expected.
class LanguageText {
public:
    // Reads Lang from the folder's Settings.ini; empty when it is missing or empty.
    explicit LanguageText(const ProgramFolder& folder);
    // The texts of the given section, whatever Lang says.
    LanguageText(const ProgramFolder& folder, QString language);

    // The section in use: the Lang value as read, which may name no section of the file.
    const QString& language() const { return m_language; }
    // False when Lang is empty: the caller does what its window does without a language.
    bool hasLanguage() const { return !m_language.isEmpty(); }

    // The key's text in the language; empty when there is none (or no language).
    QString text(const QString& key) const;
    QString operator()(const QString& key) const { return text(key); }

private:
    QString m_file;
    QString m_language;
    mutable CDS_CIni m_ini;
};

} // namespace tessaly
