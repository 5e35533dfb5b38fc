/*
 * Makes pictures and videos with one marked quarter, and reads such a pattern back as four
 * letters. The colours in the painter, the FFmpeg filters and the table of letters must match, so
 * change them together.
 */
#include "support/test_card.h"

#include "ingest/tools.h"
#include "support/sandbox.h"

#include <QBuffer>
#include <QPainter>

namespace velmora::test {
namespace {

char letterFor(const QColor& colour) {
    // Leaves room for the shifts of lossy encoding, per channel: (210, 35, 50) is still R, as it
    // is off by 10, 5 and 10.
    constexpr int tolerance = 20;
    const std::pair<char, QColor> known[] = {
        {'R', {200, 40, 40}}, {'G', {40, 200, 40}}, {'B', {40, 40, 200}}, {'.', {128, 128, 128}}};
    for (const auto& [letter, reference] : known)
        if (std::max({std::abs(colour.red() - reference.red()), std::abs(colour.green() - reference.green()),
                      std::abs(colour.blue() - reference.blue())}) <= tolerance)
            return letter;
    return '?';
}

Path runFFmpeg(std::vector<std::string> arguments, const Path& output) {
    std::filesystem::create_directories(output.parent_path());
    // The prefix keeps FFmpeg from taking a colon in the name for a protocol.
    arguments.push_back("file:" + output.native());
    runProcess(mediaTool("ffmpeg").value(), arguments, Seconds(120));
    return output;
}

} // namespace

QImage testCard(QSize size) {
    QImage card(size, QImage::Format_RGB888);
    card.fill(QColor(128, 128, 128));
    // The temporary painter ends with this statement, before the image is returned.
    QPainter(&card).fillRect(QRect({}, size / 2), QColor(200, 40, 40));
    return card;
}

std::string quarters(const QImage& picture) {
    if (picture.isNull())
        return "(none)";
    std::string letters;
    // Samples the middle of each quarter, away from blurred edges: at width 160, x is 40 and 120.
    for (const int y : {1, 3})
        for (const int x : {1, 3})
            letters += letterFor(picture.pixelColor(picture.width() * x / 4, picture.height() * y / 4));
    return letters;
}

Path writeTestCard(const Path& file, QSize size) {
    QBuffer encoded;
    testCard(size).save(&encoded, lowerExtension(file).c_str());
    return writeFile(file, encoded.data().toStdString());
}

Path writeTestCardVideo(const Path& file, const std::vector<std::string>& options) {
    const std::string quarter = ",drawbox=w=iw/2:h=ih/2:t=fill:c=";
    // Later boxes cover earlier ones, so green hides red from second 1 and blue hides both from
    // second 2. 0xC82828 is (200, 40, 40).
    const std::string picture = "color=c=0x808080:s=320x180:r=25:d=3" + quarter + "0xC82828" + quarter +
                                "0x28C828:enable='gte(t,1)'" + quarter + "0x2828C8:enable='gte(t,2)'";
    std::vector<std::string> arguments{"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", "anullsrc=d=3"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runFFmpeg(arguments, file);
}

Path writeTurnedCopy(const Path& video, const Path& file) {
    // The streams are copied without encoding, so the pixels stay unturned and only the tag asks
    // for the rotation.
    return runFFmpeg({"-i", video.native(), "-c", "copy", "-metadata:s:v", "rotate=90"}, file);
}

} // namespace velmora::test
