#pragma once
// "Lotes": the older (3.x) billing lots of one operator and origin. The user chooses operator and
// origin, creates a lot, fills it in filling mode by moving released guides in and out with the
// grids' context menus (count and total follow), records the delivery protocol and the invoice
// number, finds a lot by number, opens a guide in its 3.x editor and opens the operator's billing
// portal beside "Dados Faturamento". The rules and writes are LoteAntigo's; the lists are the data
// module's (dsLotesFiltro, dsTISSSADT/dsTISSHonorario, dsTISSSADTPesq/dsHonPesq).
#include "FaturamentoLayouts.h"
#include "LoteAntigo.h"

#include <QPointer>
#include <QWidget>

class DataLink;
class DatasetGrid;
class Dataset;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextEdit;
class TLotes;

namespace frmLotes {
inline QPointer<TLotes> Lotes;
} // namespace frmLotes

class TLotes : public QWidget
{
    Q_OBJECT

public:
    explicit TLotes(QWidget *parent = nullptr);

    // tool bar
    QPushButton *btnIncluir = nullptr;   // "Gerar Lote"
    QPushButton *btnAlterar = nullptr;   // "Alterar Lote"
    QPushButton *btnDesfazer = nullptr;  // "Alterar Origem/Convênio"
    QPushButton *btnApaga = nullptr;     // "Apagar Lote"
    QPushButton *btnCriaXML = nullptr;   // "Gerar XML"
    QPushButton *btnPrint = nullptr;     // "Capa de Lote Simples"
    QPushButton *btncapaLotes = nullptr; // "Capa de Lote Completa"
    QGroupBox *rgOrdenar = nullptr;
    // lot header
    QLabel *lbTitulo = nullptr;
    QGroupBox *rgTipoConta = nullptr;
    QList<QRadioButton *> origens;
    QComboBox *lkpConvenio = nullptr;
    QLabel *lbLotCod = nullptr, *lbValorTotal = nullptr, *lbQtdeGuias = nullptr, *lbLotData = nullptr;
    QLabel *Label3 = nullptr, *lbProtocolo = nullptr, *Label8 = nullptr, *lbNotaFiscal = nullptr;
    QLabel *lbSite = nullptr, *lbUsuario = nullptr, *lbSenha = nullptr, *lbEmail = nullptr;
    QPushButton *Button1 = nullptr; // "Visitar site do faturamento"
    QLabel *imgLogo = nullptr;
    // grids and their menus
    QTableView *dbGuias = nullptr;
    QTableView *dbGuiaPEsq = nullptr;
    QTableView *dbLotes = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *IncluirGuiaaoLote1 = nullptr, *Incluirtodasasguiaslistadasaolote1 = nullptr,
            *ABrirGuiaSeleciionada1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *Removerguiadolote1 = nullptr, *Removertodasasguiasdolote1 = nullptr, *Abrirguiaselecionada1 = nullptr;
    // search
    QLineEdit *editPEsq = nullptr;
    QPushButton *btnlocalizaProtocolo = nullptr;
    // the export's parts (the version panel shows only while exporting)
    QWidget *PanEscolheVersao = nullptr;
    QGroupBox *rgVersao = nullptr;
    QList<QRadioButton *> versoes; // rgVersao's items, "3.03.01" to "3.05.00"
    QPushButton *btnGeraXML = nullptr;
    QCheckBox *ckbDefinirVersao = nullptr;
    QTextEdit *MemError = nullptr;
    QProgressBar *pbar = nullptr;

    LoteAntigo::Modo modo() const { return m_modo; }

    // The handlers, by the names the screen's events have.
    void FormShow();
    void rgTipoContaClick();
    void dbLotesCellClick();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnDesfazerClick();
    void btnApagaClick();
    void Label3Click();
    void Label8Click();
    void btnlocalizaProtocoloClick();
    void Button1Click();
    void IncluirGuiaaoLote1Click();
    void Incluirtodasasguiaslistadasaolote1Click();
    void Removerguiadolote1Click();
    void Removertodasasguiasdolote1Click();
    void ABrirGuiaSeleciionada1Click();
    void Abrirguiaselecionada1Click();
    void PopupMenu1Popup();
    void PopupMenu2Popup();
    void btnCriaXMLClick();
    void btnGeraXMLClick();
    // the lot covers: "Capa de Lote Simples" and "Capa de Lote Completa"
    void btnPrintClick();
    void btncapaLotesClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    LoteAntigo::Origem origem() const;
    qint64 operadora() const;   // the lookup's Op_ID, 0 for none
    qint64 loteAtual() const;   // the current lot's Lot_Cod, 0 for none
    Dataset *livres() const;    // the origin's free list
    Dataset *doLote() const;    // the origin's lot guide list
    void apontaGrades();
    void filtraTabela();
    void abreGuiasDoLote();
    void recarregaLotes(qint64 lotCod);
    void recarregaTudo(qint64 lotCod);
    void entraModo(LoteAntigo::Modo modo);
    void atualizaBotoes();
    void mostra(const LoteAntigo::Resultado &r);
    void naoDisponivel();
    void textoDoLote(bool protocolo);
    void abreGuia(bool doLote);
    int versaoEscolhida() const; // rgVersao's index, -1 for none
    void escolheVersao(int indice);
    void geraXml(const QString &versao);
    FaturamentoLayouts::CapaLote capaDaTela() const;
    // the cover dataset ds opened on the shown lot: the complete cover or the simple one
    Dataset *abreCapa(Dataset *ds, bool completa) const;
    bool capaPorNome() const; // rgOrdenar: "Nome"

    LoteAntigo::Modo m_modo = LoteAntigo::Modo::Consulta;
    bool m_emEdicao = false;
    bool m_mostrado = false;
    DataLink *m_lote = nullptr;
    DataLink *m_operadora = nullptr;
    DatasetGrid *m_gradeLotes = nullptr;
    DatasetGrid *m_gradeLivres = nullptr;
    DatasetGrid *m_gradeDoLote = nullptr;
};
