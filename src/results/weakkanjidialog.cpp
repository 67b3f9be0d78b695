/*
 * Shows the kanji the learner missed lately and starts a practice lesson from them. The
 * constructor works in a fixed order: it builds the controls, lays them out, sets the title and
 * the checked drill from the shared state, then reads the history and fills the table. The answer
 * history opened while reading is kept until the start button needs it again. If the history
 * cannot be opened or read, it is dropped and the list stays empty, so the table shows the
 * unreadable-records note and the start button stays disabled.
 */
#include "weakkanjidialog.h"

#include "history/practice.h"
#include "shell/controls.h"
#include "shell/layout.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString gothic = QStringLiteral("ＭＳ ゴシック");
// As the grade book writes its dates, with the time of day.
const QString missed_format = QStringLiteral("yy/MM/dd HH:mm");

// Every button in the dialog gets its back colour through designed_color and the proportional font
// at the given size.
QPushButton *button(const QString &caption, quint32 back, qreal points, QWidget *parent) {
    auto *result = new QPushButton(caption, parent);
    set_back_color(result, designed_color(back));
    result->setFont(face_font(p_gothic, points));
    return result;
}

} // namespace

WeakKanjiDialog::WeakKanjiDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("にがてな漢字"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(face_font(p_gothic, 9));
    set_back_color(this, designed_color(0x00FFFFC0));

    title_label = new QLabel(this);
    title_label->setFont(face_font(p_gothic, 14, true));
    rule_label = new QLabel(
        QStringLiteral("この%1日にまちがえた漢字です。まちがえた日のあと、ほかの２日にできたら、"
                       "リストから消えます。")
            .arg(lately_days),
        this);
    rule_label->setWordWrap(true);
    weak_table = new QTableWidget(this);
    // As a child of the table, this label is placed in the table's own coordinates and covers the
    // table's rows when there are none.
    empty_label = new QLabel(weak_table);
    empty_label->setAlignment(Qt::AlignCenter);
    empty_label->setFont(face_font(p_gothic, 12));
    reading_option = button(QStringLiteral("よみかた"), 0x00FFFF00, 12, this);
    writing_option = button(QStringLiteral("かきかた"), 0x00FFFF00, 12, this);
    // A button group is exclusive by default, so checking one drill unchecks the other.
    auto *drills = new QButtonGroup(this);
    for (QPushButton *option : {reading_option, writing_option}) {
        make_option_button(option);
        drills->addButton(option);
    }
    start_button = button(QStringLiteral("にがてな漢字をれんしゅうする"), 0x0000FF00, 12, this);
    start_button->setDefault(true);
    back_button = button(QStringLiteral("もどる"), 0x0000FFFF, 12, this);

    connect(start_button, &QPushButton::clicked, this, &WeakKanjiDialog::on_start_button_clicked);
    connect(back_button, &QPushButton::clicked, this, &WeakKanjiDialog::on_back_button_clicked);

    // Opening, in order.
    setFixedSize(480, 420);
    centre_window(this);
    lay_out();
    const SharedState &state = context_.state;
    title_label->setText(state.personal_grade_book
                             ? QStringLiteral("%1さんの にがてな漢字").arg(state.learner_name)
                             : QStringLiteral("みんなの にがてな漢字"));
    (state.writing_mode ? writing_option : reading_option)->setChecked(true);
    // Reading must come before filling, because fill_table uses whether history_ is set to choose
    // its empty-table text.
    read_weak_kanji();
    fill_table();
}

WeakKanjiDialog::~WeakKanjiDialog() = default;

void WeakKanjiDialog::lay_out() {
    place(title_label, 448, 28, 16, 8);
    place(rule_label, 448, 36, 16, 40);
    place(weak_table, 448, 232, 16, 80);
    place(empty_label, 440, 224, 2, 2);
    place(reading_option, 96, 33, 16, 324);
    place(writing_option, 96, 33, 120, 324);
    place(start_button, 240, 33, 224, 324);
    place(back_button, 120, 33, 344, 372);

    const QStringList headers = {QStringLiteral("漢字"), QStringLiteral("まちがえた回数"),
                                 QStringLiteral("さいごにまちがえた日")};
    weak_table->setColumnCount(int(headers.size()));
    weak_table->setHorizontalHeaderLabels(headers);
    weak_table->verticalHeader()->hide();
    weak_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    weak_table->setSelectionMode(QAbstractItemView::NoSelection);
    weak_table->setFocusPolicy(Qt::NoFocus);
    weak_table->setColumnWidth(0, 80);
    weak_table->setColumnWidth(1, 140);
    weak_table->horizontalHeader()->setStretchLastSection(true);
    weak_table->verticalHeader()->setDefaultSectionSize(40);
}

void WeakKanjiDialog::read_weak_kanji() {
    // When no history can be opened, weak_ stays empty, and the table shows the unreadable-records
    // note.
    history_ = open_history_for(context_);
    if (!history_)
        return;
    const QDate today = context_.services.today();
    const std::optional<QList<AnswerTally>> tallies =
        history_->tallies(history_learner(context_.state), lately_since(today));
    if (!tallies) {
        tell_history_trouble(context_, history_->last_error());
        // Dropping the history makes the empty table say the records cannot be read, rather than
        // that there are no weak kanji.
        history_.reset();
        return;
    }
    weak_ = weak_kanji(*tallies, today);
}

void WeakKanjiDialog::fill_table() {
    // With no weak kanji, the table has zero rows and the empty label is shown instead.
    weak_table->setRowCount(int(weak_.size()));
    const QFont kanji_font = face_font(gothic, 20);
    for (int row = 0; row < weak_.size(); ++row) {
        const WeakKanji &entry = weak_[row];
        // For example, a kanji missed 3 times shows "3回" and its last miss as yy/MM/dd HH:mm.
        const QStringList texts = {entry.kanji, QStringLiteral("%1回").arg(entry.misses),
                                   entry.last_missed.toString(missed_format)};
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignCenter);
            if (column == 0)
                item->setFont(kanji_font);
            weak_table->setItem(row, column, item);
        }
    }
    empty_label->setText(!history_ ? QStringLiteral("がくしゅうの記録が読めません。")
                                   : QStringLiteral("にがてな漢字はありません。"));
    empty_label->setVisible(weak_.isEmpty());
    start_button->setEnabled(!weak_.isEmpty());
}

void WeakKanjiDialog::on_start_button_clicked() {
    // The disabled start button makes this unreachable through the button; the check still guards
    // a direct call.
    if (!history_ || weak_.isEmpty())
        return;
    SharedState &state = context_.state;
    // The missed questions are read at the time of the click, with today's date read afresh.
    const std::optional<QList<MissedQuestion>> missed =
        history_->missed_questions(history_learner(state), lately_since(context_.services.today()));
    // On a read failure, the dialog stays open with its list, and no lesson is set up.
    if (!missed) {
        tell_history_trouble(context_, history_->last_error());
        return;
    }
    const QList<MissedQuestion> questions = questions_for(weak_, *missed);
    // If none of the missed questions belong to the listed kanji, nothing is started and the
    // dialog stays open.
    if (questions.isEmpty())
        return;
    state.writing_mode = writing_option->isChecked();
    set_up_weak_kanji_lesson(state, questions);
    // The dialog only marks a lesson as waiting and accepts; the screen beneath it begins the
    // lesson.
    state.lesson_waiting = true;
    accept();
}

void WeakKanjiDialog::on_back_button_clicked() {
    reject();
}
