#pragma once
// "Fatura Guias": the billing worklist of the clinic's TISS 4.00 guides, opened as a tab from
// "Faturamento" > "Faturar Guias Novo" > "Guias". The billing staff search the guides by
// number, patient, doctor, operator, dates, lot or billing stage; each row shows its
// appointment, lot and receipt state by colour and icon, with count and total. "Filtrar"
// narrows the list from a guide and "Imprimir" prints it.
//
// The actions on a guide (open it, new guide, appeal guides, receipts, the lot window) work on
// linhaAtual() and search again with btnPesquisarClick() (frmFaturaGuiasAcoes.cpp).
#include "FaturaGuiasPesquisa.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class FaturaGuiasGrade;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class TFaturaGuias;

namespace frmFaturaGuias {
inline QPointer<TFaturaGuias> FaturaGuias;
}

class TFaturaGuias : public QWidget
{
    Q_OBJECT

public:
    explicit TFaturaGuias(QWidget *parent = nullptr);
    ~TFaturaGuias() override;

    // Search panel.
    QLineEdit *editDataAtendimento;
    QLineEdit *editNumeroRegistro;
    QLineEdit *editNumGuiaPrest;
    QLineEdit *editNumGuiaOp;
    QLineEdit *editNumSolicita;
    QLineEdit *editSenha;
    QLineEdit *editPaciente;
    QLineEdit *editMedico;
    QLineEdit *editConvenio;
    QLineEdit *editDataIni;
    QLineEdit *editDataFim;
    QLineEdit *editCodBarras;
    QLineEdit *editLote;
    QRadioButton *rgGuiaHospital;
    QRadioButton *rgGuiaCooperativa;
    QRadioButton *rgTodas;
    QRadioButton *rgNaoFatura;
    QRadioButton *rgFaturadaLotes;
    QRadioButton *rgLoteEnviado;
    QRadioButton *rgLoteEncerrado;
    QRadioButton *rgContaFinalizada;
    QPushButton *btnPesquisar;
    QPushButton *btnLimparPEsq;

    // The list.
    QPushButton *btnNovaGuia;
    QPushButton *btnlote;
    QTableView *dbGuias;
    QLabel *lbTotalG;
    QLabel *lbTotal;

    // Right-click menu.
    QMenu *PopupMenu1;
    QAction *Guia1;
    QAction *Gerarguiaderecurso1;
    QAction *ExcluirGuiadeRecurso1;
    QAction *Receber1;
    QAction *EfetuarRecebimentoSemGlosa1;
    QAction *Efetuarrecebimentoautomticodetodasasguiasdestelote1;
    QMenu *Filtrar1;
    QAction *Guiasdestepaciente1;
    QAction *Guiasdestemedico1;
    QAction *Guiasdestadata1;
    QAction *Guiadesteatendimento1;
    QAction *Guiasdestelote1;
    QAction *Imprimir1;

    // "Pesquisar": the filter precedence, the query, the list and its totals, under the wait
    // message. The actions call it to refresh the list.
    void btnPesquisarClick();
    // Empties the list and every search edit; the radio choices stay.
    void LimpaCampos();
    // The enabling of the right-click menu for the current row.
    void PopupMenu1Popup();

    // The selected guide (the current row of the list); empty without rows.
    QVariantMap linhaAtual() const;
    const QList<QVariantMap> &linhas() const;
    // The search panel as typed, and the radio choices.
    FaturaGuias::Campos campos() const;
    FaturaGuias::Cobranca cobranca() const;
    FaturaGuias::Etapa etapa() const;
    void escolheEtapa(FaturaGuias::Etapa etapa);

private:
    void montaPesquisa(QWidget *painel);
    void montaMenu();
    void conecta();
    void escreveCampos(const FaturaGuias::Campos &c);
    void mostraLista(const QList<QVariantMap> &lista);
    void Soma();
    void mostraQuantidade();
    void filtrar(int filtro);
    void btnloteClick();
    void Imprimir1Click();
    void selecionaGuia(const QVariant &guId);

    // The actions of the right-click menu and "Nova Guia" (frmFaturaGuiasAcoes.cpp).
    void conectaAcoes();
    void Guia1Click();
    void btnNovaGuiaClick();
    void Gerarguiaderecurso1Click();
    void ExcluirGuiadeRecurso1Click();
    void Receber1Click();
    void EfetuarRecebimentoSemGlosa1Click();
    void Efetuarrecebimentoautomticodetodasasguiasdestelote1Click();
    // The automatic receipt of one guide (GuID, GuRegTipo) with its messages.
    void recebeAutomatico(const QVariantMap &guia);
    // Empties the panel, chooses "Todas", puts the value in the edit and searches.
    void pesquisaPor(QLineEdit *edit, const QString &valor);

    FaturaGuiasGrade *m_grade = nullptr;
};
