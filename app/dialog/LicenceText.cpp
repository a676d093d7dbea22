#include "app/dialog/DialogTexts.h"

#include <QFile>
#include <QStringList>

namespace corvane {
namespace {

// The file is wrapped for an 80-column terminal; join each paragraph into
// one line so the text box can wrap it to its own width.
QString JoinParagraphs(const QString& text)
{
    QStringList paragraphs = text.trimmed().split(QStringLiteral("\n\n"));
    for (QString& paragraph : paragraphs)
        paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

QString LicenceText()
{
    QFile file(QStringLiteral(":/dialog/LICENSE"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return JoinParagraphs(QString::fromUtf8(file.readAll()));
}

} // namespace corvane
