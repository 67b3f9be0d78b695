// A small window that records what the mouse writes in it, for the handwriting benchmark's
// samples. It draws the strokes as they come and takes commands on standard input, one a line:
//   begin LABEL   forget the strokes so far and start a sample named LABEL; answers "begun"
//   end           append the sample to the output file and answer "saved" on standard output
//   quit          close
// A sample is one line of the output: the label, a tab, and the strokes separated by " / ", each
// point "x,y,ms" in window pixels and milliseconds since the sample's first press.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

struct Point {
    QPointF at;
    qint64 ms;
};

class RecordingWindow : public QWidget {
public:
    explicit RecordingWindow(const QString &output) : output_(output) {
        setWindowTitle(QStringLiteral("ink recorder"));
        setFixedSize(600, 300);
        setCursor(Qt::CrossCursor);
        clock_.start();
    }

    void command(const QString &line) {
        if (line.startsWith(QLatin1String("begin "))) {
            label_ = line.mid(6).trimmed();
            strokes_.clear();
            first_ms_ = -1;
            update();
            std::puts("begun");
            std::fflush(stdout);
        } else if (line == QLatin1String("end")) {
            save();
            std::puts("saved");
            std::fflush(stdout);
        } else if (line == QLatin1String("quit")) {
            qApp->quit();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1, Qt::DashLine));
        painter.drawLine(300, 0, 300, 300);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QList<Point> &stroke : strokes_) {
            QPainterPath path(stroke.first().at);
            for (const Point &point : stroke)
                path.lineTo(point.at);
            painter.drawPath(path);
        }
    }
    void mousePressEvent(QMouseEvent *event) override {
        if (first_ms_ < 0)
            first_ms_ = clock_.elapsed();
        strokes_.append({{event->position(), clock_.elapsed() - first_ms_}});
        update();
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        if (!(event->buttons() & Qt::LeftButton) || strokes_.isEmpty())
            return;
        strokes_.last().append({event->position(), clock_.elapsed() - first_ms_});
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (!strokes_.isEmpty() && strokes_.last().last().at != event->position())
            strokes_.last().append({event->position(), clock_.elapsed() - first_ms_});
        update();
    }

private:
    void save() {
        QFile file(output_);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream out(&file);
        out << label_ << '\t';
        for (qsizetype s = 0; s < strokes_.size(); ++s) {
            if (s > 0)
                out << " / ";
            for (qsizetype p = 0; p < strokes_[s].size(); ++p) {
                const Point &point = strokes_[s][p];
                out << (p > 0 ? " " : "") << qRound(point.at.x()) << ',' << qRound(point.at.y())
                    << ',' << point.ms;
            }
        }
        out << '\n';
    }

    QString output_;
    QString label_;
    QList<QList<Point>> strokes_;
    QElapsedTimer clock_;
    qint64 first_ms_ = -1;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: inkrecorder OUTPUT\n");
        return 2;
    }
    RecordingWindow window(QString::fromLocal8Bit(argv[1]));
    window.move(0, 0);
    window.show();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[4096];
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        window.command(QString::fromUtf8(line).trimmed());
    });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
