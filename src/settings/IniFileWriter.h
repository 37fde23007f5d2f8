#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace tessaly {

// Rewrites a file so that nothing is lost: under an advisory lock that serialises every writer of
// the file across processes (read, change and replace happen under it), through a temporary file
// renamed over the target, keeping owner, group and permissions, and following symbolic links,
// dangling ones included. When the folder cannot take a temporary file but the file itself is
// writable, the file is rewritten in place instead, in steps that a kill cannot leave half done
// (InPlaceRewrite).
class IniFileWriter {
public:
    // Gets the current bytes (empty for a missing file) and returns the new ones, or an errno.
    using Change = std::function<int(const QByteArray& current, QByteArray& replacement)>;

    // How long a writer waits for another one before it gives up.
    static constexpr int LockTimeoutMs = 10000;
    // errno-style result: 0 on success; ETIMEDOUT when the lock was not had in time.
    static int rewrite(const QString& path, const Change& change);
    // Reads a whole file as the content it stands for, which a rewrite in place that was cut short
    // decides; errno of the failing call, or 0.
    static int readFile(const QByteArray& path, QByteArray& bytes);
    // The file a path finally names, after following every symbolic link (dangling ones too).
    static QByteArray resolveLinks(const QByteArray& path);
};

} // namespace tessaly
