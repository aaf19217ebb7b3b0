#pragma once
// "Guia SADT Faturamento": the modal editor of an appointment's 3.x SP/SADT guide (the consulta
// row with origin "E", its lines and other expenses). Opened by name (Aberturas::kSADT3x) from the
// agenda and the grouped appointments (which hand the appointment's doctor) and from the older
// lots and the guide search, with the appointment's key: the editor opens its own working set of
// the guide (GuiaAntigaConjunto: the row, its lines, patient, operator and doctor); the data
// module's shared datasets are neither loaded nor edited for it.
//
// The header's boxes are bound to the set's guide row through a DataLink: the row is in edit from
// the opening (with its defaults) until "Salvar" writes the header through the change primitive,
// which re-checks the guide's locks on the locked row; "Cancelar", "Fechar" (Yes) and the close
// box leave the stored row as it was. Lines and expenses are stored as the dialogs, the model load,
// the recalculation and the removal write them, with the guide's totals; the totals shown are the
// stored ones.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include <memory>

class DataLink;
class Dataset;
class GuiaAntigaConjunto;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QAction;
class TGrupoOpcoes;
class TGuiaSADTFaturamento;

namespace frmGuiaSADTFaturamento {
inline QPointer<TGuiaSADTFaturamento> GuiaSADTFaturamento;
// False hides the values of the grids and the totals (the prints keep them).
inline bool ValoresVisiveisSADT = true;
// The route code worked out while a unit of a model or a recalculation is priced.
inline QString ViaAcessoVar;
} // namespace frmGuiaSADTFaturamento

class TGuiaSADTFaturamento : public QDialog
{
public:
    explicit TGuiaSADTFaturamento(const Aberturas::Guia3x &abertura, QWidget *parent = nullptr);
    ~TGuiaSADTFaturamento() override;

    QTabWidget *PageControl1;
    QLabel *lbCodigo, *lbData, *lbLote, *lbMedico, *lbPacNome, *lbPacCodigo, *lbOperadora, *lbRegANS, *dbImageLogo;
    QLineEdit *editSADTCat, *editSADTNumGuia, *editSADTNumGuiaPrin, *editSADTNumGuiaAtribuido, *editSADTSenha;
    QDateEdit *editSADTCatValid, *editSADTValidadeSenha, *editSADTDataAutoriz, *editSADTDataSol;
    QLineEdit *editSADTContratadoSolCNPJ, *editSADTContratSolic;
    QLabel *lbSolicitante, *lbSolConselho, *lbSolNumero, *lbSolUF, *lbCboSolicitante;
    QPlainTextEdit *editSADTIndClinica, *MemSADTObserv;
    QLineEdit *editSADTContratExecCNPJ, *editSADTContExec, *editSADTContratExecCnes;
    QComboBox *lkpTipoAtendimento, *lkpSADTMotEncerra;
    TGrupoOpcoes *rgSADTRecemNato, *rgSADTCarAtend, *rgIndicAcidente, *rgTipoConsulta, *rgSADTTpSaida, *rgSADTStatus;
    QComboBox *lkpModelo;
    QPushButton *btnCarregar, *btnAlterarModelo, *btnExcluirModelo;
    QCheckBox *ckbMedicoNao;
    QTableView *grdProcedimentos, *grdProfissionais, *grdTaxas;
    QLabel *lbTotalProcedimentos;
    QAction *actIncluirProcedimento, *actExcluirProcedimento, *actRecalcular, *actIncluirTaxa;
    QLabel *lbTotalProced, *lbTotalTaxas, *lbTotalMateriais, *lbTotalOpme, *lbTotalMedicamentos, *lbTotalDiarias,
        *lbTotalGases, *lbTotalGeral;
    QPushButton *Button1;                  // "Salvar"
    QPushButton *Button2;                  // "Cancelar"
    QPushButton *btnConImprime;            // "Imprimir SP/SADT"
    QPushButton *btnImprimeOutrasDespesas; // "Imprimir Outras Desp."
    QPushButton *Button3;                  // "Fechar"
    QPushButton *btnCadSolicitante, *btnTrocaSolicitante, *btnTrocaExecutante;

    Dataset *dsTaxasGuia = nullptr;
    Dataset *dsGuiaSPModelo = nullptr;

    qint64 chave() const { return m_con; }
    // The editor's own working set (its lines grid shows `linhas`).
    const GuiaAntigaConjunto &conjunto() const { return *m_conjunto; }
    // True while the boxes hold edits the stored row has not.
    bool alterada() const;

    bool Button1Click(); // "Salvar": false when refused
    void Button2Click(); // "Cancelar"
    void Button3Click(); // "Fechar"
    void btnConImprimeClick();
    void btnImprimeOutrasDespesasClick();
    void IncluirProcedimento();
    void ExcluirProcedimento();
    void Recalcular();
    void IncluirTaxa();
    void btnCarregarClick();
    void btnAlterarModeloClick();
    void btnExcluirModeloClick();
    void btnCadSolicitanteClick();
    void btnTrocaSolicitanteClick();
    void btnTrocaExecutanteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void carrega();                     // the stored guide, its lines, expenses and models
    void releGuia();                    // the stored row again (after every write)
    void liga();                        // the header's boxes on the set's guide row
    void poe(const QVariantMap &g);     // the header's values into the row, in edit
    void mostraRotulos();               // the code, date, lot, requester and totals
    QVariant valor(const char *coluna) const; // the set's guide row
    void mostraTotais();
    void mostraSolicitante();
    QVariantMap coleta() const;         // the header's columns from the boxes
    void bloqueia(bool travada);
    // The box of a rule's column ("linhas": the lines grid); nullptr for a column without one.
    QWidget *caixa(const QString &coluna) const;
    // Paints the boxes of the failed rules' columns, clearing the others.
    void pinta(const QStringList &itens);
    bool recusaLote(const QString &mensagem);
    void aposLinhas();

    qint64 m_con = 0;
    qint64 m_medAgenda = 0;
    std::unique_ptr<GuiaAntigaConjunto> m_conjunto; // the guide's own working set
    QVariantMap m_guia;    // as stored
    DataLink *m_link = nullptr; // the header's boxes on the set's guide row
    bool m_mostrada = false;
};
