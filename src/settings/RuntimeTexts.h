#pragma once

#include "base/RuntimeError.h"
#include "settings/TextReader.h"

#include <QList>
#include <QString>

namespace tessaly {

// Texts the program composes in English while it runs (status lines, the print counter, the
// printer caption, the quality label) in the language of a text reader. They stay English where
// they are made, because the command line and the settings speak English; they are translated
// only where a window shows them.
namespace RuntimeTexts {

// The text in the reader's language: "Status: Error! 53 File not found" becomes, in French,
// "Statut: Erreur! 53 Fichier introuvable". Pieces the reader has no text for, names, numbers,
// paths and descriptions that are not the standard ones of their error number stay as they are.
QString translate(const QString& english, const TextReader& text);

// The error with its description in the reader's language, when it is the standard one of its
// number (a detail added after ": " stays as it is).
RuntimeError translated(const RuntimeError& error, const TextReader& text);

// Every fixed English piece that translate() knows, with its key, for checking the language file.
struct Piece {
    QString english;
    QString key;
};
const QList<Piece>& pieces();

} // namespace RuntimeTexts

} // namespace tessaly
