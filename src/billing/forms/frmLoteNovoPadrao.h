#pragma once
// The list of new-standard lots ("Lote"): searches the clinic's lots by its filters (one key
// filter wins), shows them coloured by state with their kind's icon, starts a new lot after asking
// its kind and operator (TTipoGuiaGeraLote) and opens a lot in the lot editor. Opened modally
// with Aberturas::LoteNovoPadrao (the worklist's "Lote" passes -1); no close box, "Fechar" leaves.
// The search itself is LoteNovoPadraoPesquisa's.
#include "Aberturas.h"
#include "LoteNovoPadraoPesquisa.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>

class ImageList;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class TLoteNovoPadrao;
class TTipoGuiaGeraLote;

namespace frmLoteNovoPadrao {
inline QPointer<TLoteNovoPadrao> LoteNovoPadrao;
} // namespace frmLoteNovoPadrao

// The list's rows (dsLista) and their grid: the kind icon, the columns, each row painted by state.
class LoteNovoPadraoGrade : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LoteNovoPadraoGrade(const ImageList *icones, QObject *parent = nullptr);
    void carrega(const QList<QVariantMap> &linhas);
    const QList<QVariantMap> &linhas() const { return m_linhas; }
    // The background of a lot state ("R", "A", "E", "F"); invalid for another.
    static QColor cor(const QString &situacao);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ImageList *m_icones;
    QList<QVariantMap> m_linhas;
};

class TLoteNovoPadrao : public QDialog
{
    Q_OBJECT

public:
    explicit TLoteNovoPadrao(const Aberturas::LoteNovoPadrao &abertura, QWidget *parent = nullptr);

    // 0 until the first search, 1 from then on.
    int FiltrarP = 0;

    QLineEdit *editDataLote;  // "Data do lote:"
    QLineEdit *editLote;      // "Lote Nº"
    QLineEdit *editRegistro;  // "Nº Registro:"
    QLineEdit *editGuiaPrest; // "Nº da guia prest:"
    QLineEdit *editGuiaOpera; // "Nº da guia opera:"
    QLineEdit *editSenha;     // "Senha:"
    QLineEdit *editPaciente;  // "Paciente:"
    QLineEdit *editConvenio;  // "Convênio:"
    QLineEdit *editDataIni;   // "Intervalo de Data ..." start
    QLineEdit *editDataFim;   // its end
    QLineEdit *editProtocolo; // "Prot. Entrega"
    QRadioButton *rbConsulta, *rbSADT, *rbHonorario, *rbTodos;
    QRadioButton *rbTodas, *rbEnviados, *rbAbertos, *rbFinalizadas;
    QPushButton *btnPesquisar;
    QPushButton *btnLimparPEsq;
    QPushButton *btnLote;
    QPushButton *btnClose;
    QTableView *dbGuias;
    QMenu *PopupMenu1;
    QAction *EditarLote1;
    QLabel *lbTotalG;
    QTimer *TimerLote;

    LoteNovoPadraoGrade *dsLista() const { return m_grade; }

    void FormShow();
    void LimpaCampos();
    void TrataFiltros();
    void FiltraDados();
    void CarregaDadosTabelaVirtual(const QList<QVariantMap> &linhas);
    void btnPesquisarClick();
    void btnLimparPEsqClick();
    void btnLoteClick();
    void EditarLote1Click();
    void PopupMenu1Popup();
    void TimerLoteTimer();
    void dListaDataChange();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    LoteNovoPadrao::Campos campos() const;
    void escreveCampos(const LoteNovoPadrao::Campos &c);
    LoteNovoPadrao::Tipo tipo() const;
    LoteNovoPadrao::Situacao situacao() const;
    qint64 loteSelecionado() const;
    void seleciona(qint64 idLote);

    Aberturas::LoteNovoPadrao m_abertura;
    LoteNovoPadraoGrade *m_grade;
    bool m_mostrado = false;
};

// "Informe o tipo de guia para gerar o lote": the kind and the operator of a new lot.
class TTipoGuiaGeraLote : public QDialog
{
    Q_OBJECT

public:
    explicit TTipoGuiaGeraLote(QWidget *parent = nullptr);

    QRadioButton *rbConsulta, *rbSADT, *rbHonorario, *rbCancelar;
    QComboBox *lkpConvenio; // the clinic's active operators
    QPushButton *btnConfirmar;

    void btnConfirmarClick();

    // The lot kind chosen ("C", "E", "H"; empty for "Cancelar" or no choice) and its operator.
    QString tipoGuia() const { return m_tipo; }
    qint64 cvnCodigo() const { return m_cvn; }

private:
    QString m_tipo;
    qint64 m_cvn = 0;
};
