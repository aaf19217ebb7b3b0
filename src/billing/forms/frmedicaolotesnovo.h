#pragma once
// The lot editor ("Edição de Lotes") of the new-standard lots: creates a lot of an operator and
// kind or loads one, shows its header, its guides (count and total of all of them), the free
// guides it may take and its log, and puts guides in or takes them out (one or all) and gives
// the lot a new number; finalises and reopens it, records its delivery protocol and date, its
// remarks and the operator's delivery data, prints its cover and details and opens a guide's
// billing editor from either grid. The writes are LoteEdicao's and LoteEntrega's; the buttons
// follow LoteRegras::AtualizaBotoes.
// Opened modally with Aberturas::EdicaoLotesNovo; the window has no close box, "Fechar" leaves.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

class Dataset;
class DatasetGrid;
class LoteEdicao;
class LoteEntrega;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class Tedicaolotesnovo;

namespace frmedicaolotesnovo {
// The editor while it exists.
inline QPointer<Tedicaolotesnovo> edicaolotesnovo;
} // namespace frmedicaolotesnovo

class Tedicaolotesnovo : public QDialog
{
    Q_OBJECT

public:
    explicit Tedicaolotesnovo(const Aberturas::EdicaoLotesNovo &abertura, QWidget *parent = nullptr);
    ~Tedicaolotesnovo() override;

    // The values it was opened with; pNumLoteEdita holds the lot on screen (the new number after
    // a renumbering, the new lot's once created).
    const Aberturas::EdicaoLotesNovo &abertura() const { return m_abertura; }

    // Header values ("Tipo de Guia:", "Convênio:", ...), each a label named after its column.
    QLabel *lbDescreveTipo;
    QLabel *lbOp_Fantasia;
    QLabel *lbDataGerado;
    QLabel *lbStatusLote;
    QLabel *lbTotal_Guias;
    QLabel *lbValor_Total;
    QLabel *lbVersaoTISSDesc;
    QLabel *lbIdLote;
    QLabel *lbDataEntregue;
    QLabel *lbDataConfirmacao;
    QLabel *lbDataPagamento;
    QLabel *lbNumeroProtocolo;
    QLabel *lbCon_SiteFaturamento;
    QLabel *lbCon_Usuario;
    QLabel *lbCon_Senha;
    QLabel *lbCon_SiteAtendimento;
    QLabel *lbCon_UsuarioAtendimento;
    QLabel *lbCon_SenhaAtendimento;
    QLabel *lbObservacoes; // "Observações:"
    QLabel *ImgAlerta;     // the lot has remarks
    QLabel *lbInfoLote;

    QTableView *DBGrid1;        // "Guias pendentes de lote ..." (dsGLivres)
    QTableView *DBGrid2;        // "Guias no lote" (dsGLotes)
    QMenu *PopupMenu3;          // of DBGrid1: "Editar Guia"
    QMenu *PopupMenu4;          // of DBGrid2: "Editar Guia"
    QMenu *PopupMenuInstrucoes; // of the instructions memo: "Editar"
    QAction *EditarGuia1;
    QAction *EditarGuia2;
    QAction *EditarInstrucoes;

    QPushButton *btnIncluiLote;
    QPushButton *btnIncluiTodas;
    QPushButton *btnremoveLote;
    QPushButton *btnRemoveTodas;

    QPlainTextEdit *DBMemoInstrucoes; // "Instruções de envio ...": Op_DescreveEntrega
    QPlainTextEdit *DBMemoLog;        // "Log de Alterações do Lote": LotLog

    QPushButton *btnFechar;
    QPushButton *btnAlteranumeroLote;
    QPushButton *btnXML;
    QPushButton *btnFinalizar;
    QPushButton *btnImprimeCapa;
    QPushButton *btnImprimeDetalhes;

    Dataset *dsLote;
    Dataset *dsDetalhes;
    Dataset *dsConvenio;
    Dataset *dsGLivres;
    Dataset *dsGLotes;

    void FormShow();
    void NovoLote();
    void Editalote();
    void FiltraGuiasLivres(const QString &modo);
    void FiltraTabelas();
    void AtualizaBotoes();
    void dLoteDataChange();

    void btnIncluiLoteClick();
    void btnIncluiTodasClick();
    void btnremoveLoteClick();
    void btnRemoveTodasClick();
    void btnAlteranumeroLoteClick();
    void btnCloseClick();
    void btnXMLClick();
    void btnFinalizarGuiaClick();
    void btnimprimeCapaClick();
    void btnimprimeDetalhesClick();
    // The delivery fields: protocol and date.
    void DBText11Click();
    // "Observações:": the remarks.
    void Label22Click();
    // "Editar" of the instructions memo: the operator's delivery data.
    void Editar1Click();
    // "Editar Guia" of the free grid and of the lot grid.
    void MenuItem2Click();
    void MenuItem3Click();
    void DBGrid1TitleClick(int coluna);
    void DBGrid2TitleClick(int coluna);
    void PopupMenu3Popup();
    void PopupMenu4Popup();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    bool loteCarregado() const;
    std::optional<QString> situacao() const;
    // livresSeAberto: the free list is loaded again for an open lot even when it was closed.
    void recarrega(bool livresSeAberto = false);
    void editaGuia(Dataset *ds);
    void imprime(bool detalhes);
    void mostraCabecalho();
    QList<qint64> guias(Dataset *ds, bool todas) const;

    Aberturas::EdicaoLotesNovo m_abertura;
    std::unique_ptr<LoteEdicao> m_edicao;
    std::unique_ptr<LoteEntrega> m_entrega;
    QList<QWidget *> m_camposEntrega; // clicking one opens the delivery dialog
    DatasetGrid *m_gridLivres = nullptr;
    DatasetGrid *m_gridLote = nullptr;
    bool m_mostrado = false;
};
