// Build tool: writes a picture (PNG) as a Windows icon file.
// Usage: tavlo2_icopack <in.png> <out.ico>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    // The program's own name counts as the first argument, hence three for two files.
    if (args.size() != 3) {
        err << "usage: tavlo2_icopack <in.png> <out.ico>\n";
        return 2;
    }
    const QImage picture(args.at(1));
    if (picture.isNull()) {
        err << "cannot read " << args.at(1) << '\n';
        return 1;
    }
    // The format is named here, so the output file's suffix does not decide it.
    QImageWriter writer(args.at(2), "ico");
    // Converted to 32 bits with alpha first, so the icon keeps the picture's transparency whatever
    // format the PNG was read in.
    if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32))) {
        err << "cannot write " << args.at(2) << ": " << writer.errorString() << '\n';
        return 1;
    }
    return 0;
}
