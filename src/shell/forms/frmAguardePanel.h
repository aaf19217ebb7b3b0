#pragma once
// The wait panel created at start-up: a spinning ring over "AGUARDE", always on top and
// slightly transparent. Its timer closes it every ten seconds; nothing in the program shows it
// (long actions use the wait message, DialogMessage.h).
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;
class TAtividadeIndicador;

class TAguardePanel : public QWidget
{
    Q_OBJECT

public:
    explicit TAguardePanel(QWidget *mainForm = nullptr);

    TAtividadeIndicador *AtividadeIndicador1 = nullptr;
    QWidget *Panel1 = nullptr; // the bottom panel
    QLabel *Label1 = nullptr;  // "AGUARDE"
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_mainForm;
};

namespace frmAguardePanel {
inline QPointer<TAguardePanel> AguardePanel;
}
using frmAguardePanel::AguardePanel;
