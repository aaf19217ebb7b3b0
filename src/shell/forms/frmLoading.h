#pragma once
// The loading panel created at start-up: "AGUARDE" over a spinning ring. Its timer hides it
// one second after its creation and switches itself off; nothing in the program shows it.
#include <QPointer>
#include <QWidget>

class QLabel;
class ProgramTimer;
class TAtividadeIndicador;

class TLoading : public QWidget
{
    Q_OBJECT

public:
    explicit TLoading(QWidget *owner = nullptr);

    QLabel *Label1 = nullptr; // "AGUARDE"
    TAtividadeIndicador *AtividadeIndicador1 = nullptr;
    ProgramTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

namespace frmLoading {
inline QPointer<TLoading> Loading;
}
using frmLoading::Loading;
