#include "app/screens/DentakuDlg.h"

#include "app/data/TextToInt.h"
#include "app/figures/SpeedSisu.h"
#include "app/resources/StringTable.h"
#include "app/screens/DatePickButton.h"
#include "app/shell/RaceApp.h"
#include "platform/ui/UserInterface.h"
#include "ui_DentakuDlg.h"

#include <optional>

namespace {

constexpr int kMinKinryo = 450;
constexpr int kMaxKinryo = 740;
constexpr int kDirtTrackCode = 23;
constexpr int kTurfTrackCode = 0;

// Kilograms, whole or with one decimal after two digits ("55", "55.5"), in tenths.
std::optional<int> parseKinryo(const QString& text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return TextToInt(QStringView(text)) * 10;
    if (point != 2)
        return std::nullopt;
    return TextToInt(QStringView(text).first(2)) * 10 + TextToInt(QStringView(text).last(1));
}

}  // namespace

CDentakuDlg::CDentakuDlg(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::CDentakuDlg>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("dlg_120"));
    m_kyori = QStringLiteral("20");
    m_time = QStringLiteral("2012");
    m_kinryo = QStringLiteral("55");
    m_jyo = m_ui->ctl_311->itemText(0);
    m_baba = m_ui->ctl_261->itemText(0);
    UpdateData(false);
    connect(m_ui->ctl_1, &QPushButton::clicked, this, &CDentakuDlg::OnOK);
    connect(m_ui->ctl_2, &QPushButton::clicked, this, &QDialog::reject);
}

CDentakuDlg::~CDentakuDlg() = default;

CDatePickButton* CDentakuDlg::DateButton() const
{
    return m_ui->ctl_314;
}

void CDentakuDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate) {
        m_jyo = m_ui->ctl_311->currentText();
        m_baba = m_ui->ctl_261->currentText();
        m_kyori = m_ui->ctl_318->text();
        m_time = m_ui->ctl_320->text();
        m_kinryo = m_ui->ctl_321->text();
        m_sisu = m_ui->ctl_323->text();
        return;
    }
    m_ui->ctl_311->setCurrentText(m_jyo);
    m_ui->ctl_261->setCurrentText(m_baba);
    m_ui->ctl_318->setText(m_kyori);
    m_ui->ctl_320->setText(m_time);
    m_ui->ctl_321->setText(m_kinryo);
    m_ui->ctl_323->setText(m_sisu);
}

void CDentakuDlg::fail(int stringId, QWidget* focus)
{
    ui::message(LoadString(stringId), ui::Buttons::Ok, ui::Icon::None, this);
    focus->setFocus(Qt::OtherFocusReason);
}

void CDentakuDlg::OnOK()
{
    const CRaceApp* app = CRaceApp::current();
    if (!app)
        return;
    UpdateData(true);
    const int jyoCode = app->GetJyoCode(m_jyo);
    const QString course = QStringLiteral("%1").arg(jyoCode, 2, 10, QLatin1Char('0'));
    const bool dirt = m_baba != QStringLiteral("芝");
    const QString date = m_ui->ctl_314->GetDateText();

    if (m_kyori.isEmpty())
        return fail(110, m_ui->ctl_318);
    const int kyori = TextToInt(QStringView(m_kyori)) * 100;
    if (GetKyoriSisu(kyori) < 0.0)
        return fail(111, m_ui->ctl_318);

    if (m_time.isEmpty())
        return fail(113, m_ui->ctl_320);
    const int time = app->TimeToTenths(m_time);

    if (m_kinryo.isEmpty())
        return fail(115, m_ui->ctl_321);
    const std::optional<int> kinryo = parseKinryo(m_kinryo);
    if (!kinryo || *kinryo < kMinKinryo || *kinryo > kMaxKinryo)
        return fail(117, m_ui->ctl_321);

    const int babaSisu = app->GetBabaSisu(date, course, dirt ? CBabaSisu::Dirt : CBabaSisu::Turf);
    if (babaSisu == CBabaSisu::kNotRegistered)
        return fail(118, m_ui->ctl_311);
    const int kijyunTime = app->GetKijyunTime(dirt ? kDirtTrackCode : kTurfTrackCode, kyori, jyoCode);
    if (kijyunTime <= 0)
        return fail(121, m_ui->ctl_311);

    m_sisu = QString::number(CalcSpeedSisu(kijyunTime, time, kyori, *kinryo, babaSisu));
    UpdateData(false);
    repaint();
}
