#include "base/ProgramParts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaly::ProgramParts {

QStringList folders()
{
    QStringList result;
    // An installed program finds them relative to its bin folder, whatever prefix it was installed to.
    if (QCoreApplication::instance())
        result << QCoreApplication::applicationDirPath()
               << QCoreApplication::applicationDirPath() + QStringLiteral("/../" TESSALY_PARTS_LIBDIR "/tessaly");
    result << QStringLiteral(TESSALY_PARTS_INSTALL_DIR) << QStringLiteral(TESSALY_PARTS_BUILD_DIR);
    return result;
}

QString findProgram(const QString& name)
{
    for (const QString& folder : folders()) {
        const QFileInfo file(folder + QLatin1Char('/') + name);
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace tessaly::ProgramParts
