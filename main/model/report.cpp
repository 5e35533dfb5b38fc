/*
 * Puts the figures of a batch into text. The functions only read their arguments, and the later
 * texts build on the earlier: `successText` needs the job's `copySummary`, and the report its
 * `message`, to be filled in already.
 */
#include "model/report.h"

namespace velmora {

QString elapsedLine(std::chrono::seconds elapsed) {
    // Minutes are not carried into hours: 7200 seconds read as "120m 0s".
    return QString::number(elapsed.count() / 60) + "m " + QString::number(elapsed.count() % 60) +
           "s elapsed · originals stay on the card";
}

QString copySummary(const ImportJob& job, const ImportResult& copies) {
    QString text =
        QString::number(copies.copied) + " copied · " + QString::number(copies.skipped) + " already imported";
    if (job.backupRoot)
        text += " · " + QString::number(copies.backedUp) + " backups verified";
    return text;
}

QString successText(const ImportJob& job, const ProxyResult& proxies) {
    if (job.proxyPreset == ProxyPreset::off)
        return job.copySummary;
    return job.copySummary + " · " + QString::number(proxies.generated) + " proxies made, " +
           QString::number(proxies.skipped) + " already ready";
}

QString importReport(const ImportJob& job, const ProxyResult& proxies) {
    QStringList copies;
    for (const ImportedFile& file : job.importedFiles)
        copies.append(pathText(file.destination));
    // A job without copies or proxies still gets both headings, with nothing beneath them.
    return job.projectName + "\n" + job.message + "\n\nOriginal copies\n" + copies.join('\n') +
           "\n\nGenerated proxies\n" + proxies.destinations.join('\n');
}

} // namespace velmora
