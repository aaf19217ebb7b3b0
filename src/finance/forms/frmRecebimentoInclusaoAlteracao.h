#pragma once
// "Recebimento Inclusão/Alteração": a receivable typed by the finance staff (origin "RGF"), one
// row or a document in monthly instalments, or the alteration of the browser's current row. The
// writes are ContasGravacao's; the browser's list, sums and months are read again afterwards.
//
//   frmRecebimentoInclusaoAlteracao::AbreInclusao(this);   // "Incluir Recebimento"
//   frmRecebimentoInclusaoAlteracao::AbreAlteracao(this);  // "Alterar Recebimento" of dsRecebimentos
#include "ContaInclusaoAlteracao.h"

#include <QPointer>
#include <QString>

class QButtonGroup;
class QDateEdit;
class QRadioButton;
class TRecebimentoInclusaoAlteracao;

namespace frmRecebimentoInclusaoAlteracao {
// "INCLUIR" (a new document) or "ALTERAR" (the browser's current row); set by the openings.
inline QString IncluiAltera;
inline QPointer<TRecebimentoInclusaoAlteracao> RecebimentoInclusaoAlteracao;

// A new receivable; afterwards the sums (dsRecebimentosSoma) and the months (dsListaRecebe) are
// read again.
void AbreInclusao(QWidget *parent = nullptr);
// The current row of dsRecebimentos altered; a settled row is refused (reopen it first).
// Afterwards the sums are read again.
void AbreAlteracao(QWidget *parent = nullptr);
} // namespace frmRecebimentoInclusaoAlteracao

class TRecebimentoInclusaoAlteracao : public TContaInclusaoAlteracao
{
    Q_OBJECT

public:
    explicit TRecebimentoInclusaoAlteracao(QWidget *parent = nullptr);
    ~TRecebimentoInclusaoAlteracao() override;

    QGroupBox *rgFormaRecebimento = nullptr;
    QRadioButton *rbForma[6] = {}; // "Dinheiro" .. "Outro (Especificar)"
    QWidget *PanOutrasOpcoes = nullptr;
    QDateEdit *dtpRecebimento = nullptr;
    QLineEdit *editOutroMeio = nullptr;
    QGroupBox *rgNotaFiscal = nullptr;
    QRadioButton *rbNFSim = nullptr;
    QRadioButton *rbNFNao = nullptr;

    // The presets of the two openings.
    void preparaInclusao();
    void preparaAlteracao(Dataset &lista);

protected:
    ContasRegras::EntradaValores valoresDigitados() const override;
    QDate primeiraData() const override;
    void foca(ContasRegras::Campo campo) override;
    bool preparaGravacao() override;
    QString modo() const override;
    qint64 inclui() override;
    bool altera() override;
    QString mensagemOutraEstacao() const override;
    Listas listas() const override;

private:
    void escolheForma();
    void marcaForma(int item);

    QButtonGroup *grupoForma = nullptr;
    QButtonGroup *grupoNF = nullptr;
    QString m_letraLida; // the altered row's form of receipt as read
};
