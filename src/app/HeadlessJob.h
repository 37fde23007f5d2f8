#pragma once

#include <QString>

#include <optional>

class QTextStream;

namespace tessaly {

class CoverDocument;
class ProgramFolder;
class SettingsFile;
struct ChosenRelease;
struct CommandLine;

// A batch print or export: lays out a cover document, loads the pictures into it as the slots of
// the main window do and prints or exports it through the same code, with no window. A release
// looked up in the music database fills what the options leave open.
class HeadlessJob {
public:
    // out: what the job was asked to tell, such as the release it took.
    HeadlessJob(QTextStream& out, QTextStream& errors);

    // Runs the job; 0 on success, otherwise the status text went to the error stream.
    int run(const CommandLine& command);

private:
    int failed(const QString& status);
    // The cover type and template the options name; the failure's text, "" when laid out.
    static QString layOut(CoverDocument& document, const CommandLine& command, const ProgramFolder& folder);
    // The cover of --cover-file; the failure's text, "" when opened. What the file held that this
    // version does not know goes to the error stream as a warning.
    QString openCoverFile(CoverDocument& document, const QString& path);
    // Says once on the error stream that the settings file cannot be saved, and why.
    void warnUnsaved(SettingsFile& settings);
    // The release of --lookup or --lookup-id, named on the output stream; nullopt when the lookup
    // failed, which the error stream says.
    std::optional<ChosenRelease> lookUp(const CommandLine& command, SettingsFile& settings, const ProgramFolder& folder);

    QTextStream& m_out;
    QTextStream& m_errors;
};

} // namespace tessaly
