#pragma once
// "Guia de Consulta Recebimento/Glosa": what the operator paid and denied for one billed 3.x
// consultation guide: the denial and the received value on the guide row, "Finalizar conta", the
// receipt note, the print and the appeal. Opened modally by the lot receipt screen with the
// clinic, the guide and its lot (Aberturas::kRecebimentoConsulta3x).
//
// The values live in the boxes from the opening: a guide without receipt values opens with the
// procedure's value as received; every change of the denial sets received = value - denial.
// "Salvar" writes through RecebimentoAntigoGravacao::salvaGuia (the guide, its receivable "GUI"
// and the lot state in one transaction) and closes; "Cancelar" shows the stored values again;
// "Fechar" and the close box write nothing.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGuiaConsultaRecebimentoGlosa;

namespace frmGuiaConsultaRecebimentoGlosa {
inline QPointer<TGuiaConsultaRecebimentoGlosa> GuiaConsultaRecebimentoGlosa;
} // namespace frmGuiaConsultaRecebimentoGlosa

class TGuiaConsultaRecebimentoGlosa : public QDialog
{
public:
    explicit TGuiaConsultaRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent = nullptr);
    ~TGuiaConsultaRecebimentoGlosa() override;

    QPushButton *Button1;       // "Salvar"
    QPushButton *Button2;       // "Cancelar"
    QPushButton *btnConImprime; // "Imprimir"
    QPushButton *Button3;       // "Fechar"
    QPushButton *Button5;       // "Enviar conta para recurso"
    QLineEdit *editConProCodigo; // read-only; Enter re-prices the guide
    QLineEdit *DBEdit1;          // "Glosa:"
    QLineEdit *DBEdit2;          // "Valor Final:"
    QCheckBox *ckbFinalizar;
    QPlainTextEdit *DBMemo1;      // the receipt note
    QPlainTextEdit *MemInfoGeral; // "Informações adicionais:"
    QLabel *lbConCodigo, *lbLote, *lbConData, *lbRegANS, *lbOperadora, *dbImageLogo, *lbNumGuia, *lbNumAtribOp;
    QLabel *lbPacMatricula, *lbPacValidade, *lbAtendRN, *lbPacNome, *lbPacCodigo;
    QLabel *lbCodigoSol, *lbContratado, *lbCnes;
    QLabel *lbMedNome, *lbMedConselho, *lbMedCRMNum, *lbMedCRMUF, *lbCbo;
    QLabel *lbIndicaAcidente, *lbTipoConsulta, *lbProTabela, *lbProNome, *lbProValor, *lbObservacao;
    QLabel *lbTotalProcedimentos, *lbTotalFaturado, *lbCodigoRecurso;

    bool editando() const { return m_editando; }

    // What "Salvar" did.
    enum class Salvamento { Gravada, Nada, Recusada };
    Salvamento salva();

    void FormShow();
    void DBEdit1Change();
    void editConProCodigoEnter();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void btnConImprimeClick();
    void Button5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void carrega();
    void mostra();
    void somenteLeitura(bool sim);

    Aberturas::RecebimentoGuia3x m_abertura;
    QVariantMap m_guia;     // the stored row (with patient, doctor and operator columns)
    QVariantMap m_preco;    // a re-priced procedure, not saved yet
    bool m_editando = true; // changes not saved (the row is in edit from the opening)
    bool m_mostrando = false;
    bool m_mostrada = false;
};
