/*
 * Computes a speed figure from values typed in by hand. OnOK copies the fields into the members
 * and checks them one after another; the first that fails shows its message, takes the focus and
 * ends the computation. What passes is combined with the registered track index of that day,
 * course and surface and with the standard time of the distance. After a failure the figure field
 * keeps its earlier content.
 */
#include "app/screens/DentakuDlg.h"

#include "app/data/CodeTables.h"
#include "app/data/DisplayFormats.h"
#include "app/data/TextToInt.h"
#include "app/figures/BabaSisu.h"
#include "app/figures/KijyunTime.h"
#include "app/figures/SpeedSisu.h"
#include "app/resources/StringTable.h"
#include "app/screens/ControlId.h"
#include "app/screens/DatePickButton.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UserInterface.h"
#include "ui_DentakuDlg.h"

#include <optional>

namespace {

// Tenths of a kilogram, both ends allowed: 45.0 to 74.0 kg.
constexpr int kMinKinryo = 450;
constexpr int kMaxKinryo = 740;
// The window knows just turf or dirt, so one track code for each goes to the standard time lookup.
constexpr int kDirtTrackCode = 23;
constexpr int kTurfTrackCode = 0;

// Kilograms, whole or with one decimal after two digits ("55", "55.5"), in tenths.
std::optional<int> parseKinryo(const QString& text)
{
    // "55" gives 550, and "55.5" gives 55 * 10 + 5 = 555.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return textToInt(QStringView(text)) * 10;
    // A point in third place also guarantees the two leading characters taken below; "5.5" is
    // refused here.
    if (point != 2)
        return std::nullopt;
    return textToInt(QStringView(text).first(2)) * 10 + textToInt(QStringView(text).last(1));
}

}  // namespace

CDentakuDlg::CDentakuDlg(const FigureTables& tables, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CDentakuDlg>()), m_tables(tables)
{
    m_ui->setupUi(this);
    ui::closeButtonOnly(this);
    setObjectName(QStringLiteral("dlg_120"));
    tagControls({{IdOk, m_ui->computeButton},
                 {IdCancel, m_ui->closeButton},
                 {IdJyo, m_ui->jyoCombo},
                 {IdDate, m_ui->dateButton},
                 {IdBaba, m_ui->babaCombo},
                 {IdKyori, m_ui->kyoriEdit},
                 {IdTime, m_ui->timeEdit},
                 {IdKinryo, m_ui->kinryoEdit},
                 {IdSisu, m_ui->sisuEdit}});
    // Starting values in the units the fields expect: the distance in hundreds of metres, so 20 is
    // 2000 m, and the weight in kilograms.
    m_kyori = QStringLiteral("20");
    m_time = QStringLiteral("2012");
    m_kinryo = QStringLiteral("55");
    m_jyo = m_ui->jyoCombo->itemText(0);
    m_baba = m_ui->babaCombo->itemText(0);
    updateData(false);
    connect(m_ui->computeButton, &QPushButton::clicked, this, &CDentakuDlg::OnOK);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

CDentakuDlg::~CDentakuDlg() = default;

CDatePickButton* CDentakuDlg::dateButton() const
{
    return m_ui->dateButton;
}

// True reads the widgets into the members, false writes the members to the widgets.
void CDentakuDlg::updateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_jyo = m_ui->jyoCombo->currentText();
        m_baba = m_ui->babaCombo->currentText();
        m_kyori = m_ui->kyoriEdit->text();
        m_time = m_ui->timeEdit->text();
        m_kinryo = m_ui->kinryoEdit->text();
        m_sisu = m_ui->sisuEdit->text();
        return;
    }
    m_ui->jyoCombo->setCurrentText(m_jyo);
    m_ui->babaCombo->setCurrentText(m_baba);
    m_ui->kyoriEdit->setText(m_kyori);
    m_ui->timeEdit->setText(m_time);
    m_ui->kinryoEdit->setText(m_kinryo);
    m_ui->sisuEdit->setText(m_sisu);
}

void CDentakuDlg::fail(int stringId, QWidget* focus)
{
    ui::message(loadString(stringId), ui::Buttons::Ok, ui::Icon::None, this);
    // Set after the message, so that the cursor ends up in the field to mend.
    focus->setFocus(Qt::OtherFocusReason);
}

void CDentakuDlg::OnOK()
{
    updateData(true);
    const int jyoCode = CodeTables::GetJyoCode(m_jyo);
    // The two-digit course key under which the track index is registered, "06" for 6.
    const QString course = QStringLiteral("%1").arg(jyoCode, 2, 10, QLatin1Char('0'));
    // Any choice other than 芝 counts as dirt, for both lookups below.
    const bool dirt = m_baba != QStringLiteral("芝");
    const QString date = m_ui->dateButton->getDateText();

    // Each field is tested for being empty before it is converted, so a missing value gets its own
    // message.
    if (m_kyori.isEmpty())
        return fail(110, m_ui->kyoriEdit);
    const int kyori = textToInt(QStringView(m_kyori)) * 100;
    // A negative result is taken as a distance the table does not know.
    if (CodeTables::GetKyoriSisu(kyori) < 0.0)
        return fail(111, m_ui->kyoriEdit);

    if (m_time.isEmpty())
        return fail(113, m_ui->timeEdit);
    const int time = TimeToTenths(m_time);

    if (m_kinryo.isEmpty())
        return fail(115, m_ui->kinryoEdit);
    const std::optional<int> kinryo = parseKinryo(m_kinryo);
    if (!kinryo || *kinryo < kMinKinryo || *kinryo > kMaxKinryo)
        return fail(117, m_ui->kinryoEdit);

    const int babaSisu = m_tables.babaSisu.GetBabaSisu(date, course, dirt ? CBabaSisu::Dirt : CBabaSisu::Turf);
    // The marker for a missing entry must be caught here, or it would enter the formula as if it
    // were an index.
    if (babaSisu == CBabaSisu::kNotRegistered)
        return fail(118, m_ui->jyoCombo);
    const int kijyunTime = m_tables.kijyunTime.GetKijyunTime(dirt ? kDirtTrackCode : kTurfTrackCode, kyori, jyoCode);
    // Zero or less is taken as no standard time for this surface, distance and course.
    if (kijyunTime <= 0)
        return fail(121, m_ui->jyoCombo);

    m_sisu = QString::number(CalcSpeedSisu(kijyunTime, time, kyori, *kinryo, babaSisu));
    updateData(false);
    repaint();
}
