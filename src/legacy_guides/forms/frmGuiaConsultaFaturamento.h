#pragma once
// "Guia de Consulta Faturamento": the modal editor of the 3.x consultation guide kept on the
// appointment row. The agenda's and the grouped booking's "Guia", the older lots and the guide
// search open it through Aberturas::kConsulta3x with the appointment's key; the editor opens its
// own working set of the guide (GuiaAntigaConjunto) and binds its boxes to the guide's row
// through a DataLink (the validity and the value boxes keep the typed text, read at "Salvar").
//
// The row is in edit from the opening (with its defaults: the doctor's cooperative, the
// operator's rule row, the provider's number, the card, newborn and status) until "Salvar"
// writes it through the change primitive (GuiaConsultaEdicao::grava), which checks the locks
// again on the locked row. "Cancelar" shows the stored guide again; "Fechar" answered "Sim" and
// the close box leave the stored row as it was, nothing stays pending.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class DataLink;
class GuiaAntigaConjunto;

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TGrupoOpcoes;
class TGuiaConsultaFaturamento;

namespace frmGuiaConsultaFaturamento {
inline QPointer<TGuiaConsultaFaturamento> GuiaConsultaFaturamento;
// The opening's load failed: the guide is not the clinic's or is gone.
QString mensagemCarga(); // "Não foi possível recuperar os dados para a guia, tente novamente."
// Whether the guide of the opening can be opened (the clinic's, still there); throws
// AppError(mensagemCarga()) when it cannot. The editor opens its own working set.
void carrega(const Aberturas::Guia3x &abertura);
} // namespace frmGuiaConsultaFaturamento

class TGuiaConsultaFaturamento : public QDialog
{
public:
    explicit TGuiaConsultaFaturamento(const Aberturas::Guia3x &abertura, QWidget *parent = nullptr);
    ~TGuiaConsultaFaturamento() override;

    QLineEdit *editConNumGuia, *editConNumAtribuidoOperadora, *editConNumCat, *editConValidCat;
    QLineEdit *editConCodigoSol, *editConContratadoSol, *editConCnesSol;
    QLineEdit *editConProTabela, *editConProCodigo, *editConProDescri, *editConProValor;
    QPlainTextEdit *MemObservacao;
    TGrupoOpcoes *rgRecemNat, *rgConIndicaAcidente, *rgConTipoConsulta, *rgConStatusGuia;
    QLabel *lbRegANS, *lbPacNome, *lbPacCodigo, *lbOperadora, *dbImageLogo;
    QLabel *lbMedNome, *lbMedConselho, *lbMedCRMNum, *lbMedCRMUF, *lbCbo;
    QLabel *lbConCodigo, *lbConData, *lbLote;
    QLabel *Label76; // "22-Valor:"
    QLabel *DBText8; // "Total de Procedimentos"
    QLabel *DBText15; // "Total da Guia"
    QWidget *pnDados; // the data panel
    QPushButton *Button1;       // "Salvar"
    QPushButton *Button2;       // "Cancelar"
    QPushButton *btnConImprime; // "Imprimir"
    QPushButton *Button3;       // "Fechar"
    QPushButton *btnConGeraNumero;   // "Copiar -->"
    QPushButton *btnConProcedimento; // "Localizar"

    // The guide's row holds changes not saved yet.
    bool emEdicao() const;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void btnConImprimeClick();
    void btnConGeraNumeroClick();
    void btnConProcedimentoClick();
    void editConProCodigoEnter();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void liga();
    void mostraCaixas();
    QVariantMap coleta() const;
    void procura(const QString &codigo);
    void poeProcedimento(const QString &codigo, const QString &nome, const QString &tabela, const QString &valor);
    void alterado();
    // The box of a rule's column; nullptr for a column without one.
    QWidget *caixa(const QString &coluna) const;

    Aberturas::Guia3x m_abertura;
    std::unique_ptr<GuiaAntigaConjunto> m_conjunto; // the guide's own working set
    DataLink *m_link = nullptr;                     // the boxes on the guide's row
    bool m_mostrando = false;
    bool m_mostrada = false;
};
