/*
 * The dialog that chooses where grade books and the learner list live (the program folder or a
 * shared folder) and where the answer history lives (this machine or a server). The constructor
 * builds fixed-place controls and fills them from context_.state.results_location through
 * show_location. Clicking Decide checks the choices, stores the password, writes the results
 * location file, and only then updates the state and accepts. The try button opens a history from
 * the typed fields without storing anything.
 */
#include "resultslocationdialog.h"

#include "history/answerhistory.h"
#include "locationrules.h"
#include "shell/controls.h"
#include "shell/layout.h"
#include "shell/secretfile.h"
#include "shell/settings.h"

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString dialog_title = QStringLiteral("成績の保存場所");
const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

ResultsLocationDialog::ResultsLocationDialog(Context &context, QWidget *parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(dialog_title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(face_font(gothic, 10));
    setFixedSize(460, 372);

    results_label = new QLabel(QStringLiteral("成績と学習者のリスト"), this);
    results_label->setFont(face_font(gothic, 10, true));
    program_folder_option =
        new QRadioButton(QStringLiteral("このコンピュータ（プログラムのフォルダ）"), this);
    shared_folder_option =
        new QRadioButton(QStringLiteral("共有フォルダ（教室のコンピュータみんなで使う）"), this);
    folder_field = new QLineEdit(this);
    browse_button = new QPushButton(QStringLiteral("さがす..."), this);
    // Only the decide button is the default, so Enter in a field decides rather than browsing or
    // trying.
    browse_button->setAutoDefault(false);
    auto *folder_options = new QButtonGroup(this);
    folder_options->addButton(program_folder_option);
    folder_options->addButton(shared_folder_option);

    history_label = new QLabel(QStringLiteral("がくしゅうの記録（ひとつひとつの答え）"), this);
    history_label->setFont(face_font(gothic, 10, true));
    this_machine_option =
        new QRadioButton(QStringLiteral("このコンピュータ（プログラムのフォルダ）"), this);
    server_option = new QRadioButton(QStringLiteral("データベースサーバー（PostgreSQL）"), this);
    auto *history_options = new QButtonGroup(this);
    history_options->addButton(this_machine_option);
    history_options->addButton(server_option);
    host_field = new QLineEdit(this);
    port_field = new QLineEdit(this);
    database_field = new QLineEdit(this);
    user_field = new QLineEdit(this);
    password_field = new QLineEdit(this);
    password_field->setEchoMode(QLineEdit::Password);
    try_button = new QPushButton(QStringLiteral("つながるか、ためす"), this);
    try_button->setToolTip(QStringLiteral("書いたサーバーに、いまつないでみます。"));
    try_button->setAutoDefault(false);

    decide_button = new QPushButton(QStringLiteral("決定"), this);
    decide_button->setToolTip(QStringLiteral("成績の保存場所を決定します。"));
    decide_button->setDefault(true);
    cancel_button = new QPushButton(QStringLiteral("やめる"), this);
    cancel_button->setToolTip(QStringLiteral("やめて元にもどります。"));
    cancel_button->setAutoDefault(false);

    // Each place call takes width, height, left and top in that order, as field_label shows.
    place(results_label, 440, 20, 12, 8);
    place(program_folder_option, 420, 22, 24, 32);
    place(shared_folder_option, 420, 22, 24, 56);
    place(folder_field, 320, 24, 44, 82);
    place(browse_button, 80, 24, 368, 82);
    place(history_label, 440, 20, 12, 124);
    place(this_machine_option, 420, 22, 24, 148);
    place(server_option, 420, 22, 24, 172);
    field_label(QStringLiteral("サーバー"), 44, 200);
    place(host_field, 190, 24, 140, 198);
    field_label(QStringLiteral("ポート"), 340, 200);
    place(port_field, 60, 24, 388, 198);
    field_label(QStringLiteral("データベース"), 44, 228);
    place(database_field, 190, 24, 140, 226);
    field_label(QStringLiteral("ユーザー"), 44, 256);
    place(user_field, 190, 24, 140, 254);
    field_label(QStringLiteral("パスワード"), 44, 284);
    place(password_field, 170, 24, 140, 282);
    place(try_button, 128, 24, 320, 282);
    place(decide_button, 100, 32, 228, 326);
    place(cancel_button, 100, 32, 340, 326);

    // Only one option of each pair is connected. In an exclusive group toggled fires on both check
    // and uncheck, so one connection sees every change of the pair.
    connect(program_folder_option, &QRadioButton::toggled, this,
            &ResultsLocationDialog::on_folder_option_toggled);
    connect(server_option, &QRadioButton::toggled, this,
            &ResultsLocationDialog::on_history_option_toggled);
    connect(browse_button, &QPushButton::clicked, this,
            &ResultsLocationDialog::on_browse_button_clicked);
    connect(try_button, &QPushButton::clicked, this, &ResultsLocationDialog::on_try_button_clicked);
    connect(decide_button, &QPushButton::clicked, this,
            &ResultsLocationDialog::on_decide_button_clicked);
    connect(cancel_button, &QPushButton::clicked, this, &ResultsLocationDialog::reject);

    show_location(context_.state.results_location);
    centre_window(this);
}

QLabel *ResultsLocationDialog::field_label(const QString &caption, qint16 left, qint16 top) {
    auto *label = new QLabel(caption, this);
    place(label, 96, 20, left, top);
    return label;
}

void ResultsLocationDialog::show_location(const ResultsLocation &location) {
    // The program folder is stored as app_path_marker rather than as a path, and any other value
    // is a shared folder, whose field shows it with native separators.
    const bool shared = location.folder != app_path_marker;
    (shared ? shared_folder_option : program_folder_option)->setChecked(true);
    folder_field->setText(shared ? QDir::toNativeSeparators(location.folder) : QString());
    const HistoryServer &server = location.server;
    (server.in_use ? server_option : this_machine_option)->setChecked(true);
    host_field->setText(server.host);
    port_field->setText(QString::number(server.port));
    database_field->setText(server.database);
    user_field->setText(server.user);
    // The password itself is never shown: an empty field keeps the one stored.
    if (context_.services.read_secret(database_password_secret))
        password_field->setPlaceholderText(QStringLiteral("（保存されています）"));
    // The handlers are called directly because setChecked emits nothing for a button whose state
    // does not change. When the shared option is checked, program_folder_option stays unchecked
    // and sends no signal, so without this call the folder field's enabled state would not be set.
    on_folder_option_toggled();
    on_history_option_toggled();
}

void ResultsLocationDialog::on_folder_option_toggled() {
    const bool shared = shared_folder_option->isChecked();
    folder_field->setEnabled(shared);
    browse_button->setEnabled(shared);
}

void ResultsLocationDialog::on_history_option_toggled() {
    const bool server = server_option->isChecked();
    for (QLineEdit *field : {host_field, port_field, database_field, user_field, password_field})
        field->setEnabled(server);
    try_button->setEnabled(server);
}

void ResultsLocationDialog::on_browse_button_clicked() {
    // Browsing starts at the typed folder, or at the current results folder when the field is
    // empty. A cancelled choice (empty) leaves the field as it was.
    const QString start =
        folder_field->text().isEmpty() ? context_.results_folder_path() : folder_field->text();
    const QString chosen = context_.services.choose_folder(start);
    if (!chosen.isEmpty())
        folder_field->setText(QDir::toNativeSeparators(chosen));
}

// Returns false at once for an empty problem, so callers write "if (refuse(check(...))) return;".
// With a null field, only the message is shown.
bool ResultsLocationDialog::refuse(const QString &problem, QLineEdit *field) {
    if (problem.isEmpty())
        return false;
    context_.services.message(problem, dialog_title);
    if (field)
        field->setFocus();
    return true;
}

std::optional<HistoryServer> ResultsLocationDialog::typed_server() {
    // Every server field problem puts the focus on the host field, whichever field is at fault.
    if (refuse(server_problem(host_field->text(), port_field->text(), database_field->text(),
                              user_field->text()),
               host_field))
        return std::nullopt;
    // server_problem has already refused a port that port_from_text cannot read, so the optional
    // holds a value here. The names are trimmed, as they were checked.
    return HistoryServer{true, host_field->text().trimmed(), *port_from_text(port_field->text()),
                         database_field->text().trimmed(), user_field->text().trimmed()};
}

QString ResultsLocationDialog::typed_or_kept_password() {
    if (!password_field->text().isEmpty())
        return password_field->text();
    return context_.services.read_secret(database_password_secret).value_or(QString());
}

// Nothing is stored: the settings are built from the typed fields and the typed or kept password,
// only to see whether a history opens.
void ResultsLocationDialog::on_try_button_clicked() {
    const std::optional<HistoryServer> server = typed_server();
    if (!server)
        return;
    QString problem;
    // The history is only tested for opening, and the unique_ptr releases it when the function
    // returns.
    const std::unique_ptr<AnswerHistory> history = open_answer_history(
        history_settings(context_.programFolder, *server, typed_or_kept_password()), &problem);
    // On failure, the problem from open_answer_history follows the message after a carriage
    // return.
    context_.services.message(history
                                  ? QStringLiteral("データベースにつながりました。")
                                  : QStringLiteral("データベースにつながりません。\r") + problem,
                              dialog_title);
}

// Each step can refuse and return before context_.state changes: folder, server, password, then
// the location file. A refusal leaves the dialog open and keeps the old location in force. When
// the program folder option is chosen, location.folder is left as default-constructed.
void ResultsLocationDialog::on_decide_button_clicked() {
    ResultsLocation location;
    if (shared_folder_option->isChecked()) {
        const QString typed = folder_field->text().trimmed();
        if (refuse(shared_folder_problem(typed), folder_field))
            return;
        // Kept with '/' separators and no "." or "..", e.g. "/srv/share/../results/" becomes
        // "/srv/results".
        location.folder = QDir::cleanPath(QDir::fromNativeSeparators(typed));
    }
    if (server_option->isChecked()) {
        const std::optional<HistoryServer> server = typed_server();
        if (!server)
            return;
        location.server = *server;
        // Kept first: a settings file that names a server whose password was lost would fail.
        if (!password_field->text().isEmpty() &&
            !context_.services.write_secret(database_password_secret, password_field->text())) {
            refuse(
                QStringLiteral("パスワードを保存できませんでした。\r保存場所は変わっていません。"),
                password_field);
            return;
        }
    }
    const WriteResult written = store_results_location(context_, location);
    if (!written.ok()) {
        refuse(QStringLiteral("設定ファイル「%1」に書きこめませんでした。\r"
                              "保存場所は変わっていません。")
                   .arg(results_location_file_name),
               nullptr);
        return;
    }
    // The state changes only after the file is written, so it matches what the next start reads.
    context_.state.results_location = location;
    accept();
}
