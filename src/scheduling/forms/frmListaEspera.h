#pragma once
// The waiting list of one doctor ("Lista de espera"), a modal form opened by the agenda's
// "Lista de espera" for the doctor chosen there (MedIDEspera, MedNomeEspera): the entries in
// one status, an edit panel that shows the current entry, and include, alter, cancel. Every
// write is ListaEspera::Gravacao's: an alteration writes only while the entry is as the panel
// loaded it, a cancel only while the entry has no appointment.
//
//   RegisteredForms::openModal(Aberturas::kListaEspera, {.MedIDEspera = medId, .MedNomeEspera = nome});
#include "Aberturas.h"
#include "ListaEsperaRegras.h"

#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TListaEspera;

namespace frmListaEspera {
inline QPointer<TListaEspera> ListaEspera;
} // namespace frmListaEspera

class TListaEspera : public QDialog
{
    Q_OBJECT

public:
    explicit TListaEspera(const Aberturas::ListaEspera &abertura, QWidget *parent = nullptr);

    // What the form was opened with.
    const Aberturas::ListaEspera &abertura() const { return m_abertura; }

    QLineEdit *editCodigoMedico;
    QLineEdit *editNomeMedico;
    QPushButton *btnAjuda;
    QTableView *GrListaEspera;
    QLabel *lbTotal;
    QGroupBox *rgLocalizarStatus;
    QRadioButton *rbLocAguardando;
    QRadioButton *rbLocAgendado;
    QRadioButton *rbLocCancelado;
    QPushButton *btnLocalizar;
    QPushButton *btnLimparFiltro;

    QWidget *pnlEdicao;
    QLineEdit *editPac_Codigo;
    QLineEdit *editPac_Nome;
    QLineEdit *editPac_Fone1;
    QLineEdit *editPac_Fone2;
    QPushButton *btnAlterarPaciente;
    QLabel *lbConData;
    QDateEdit *dtDataIni;
    QGroupBox *rgTemLimite;
    QRadioButton *rbLimiteSim;
    QRadioButton *rbLimiteNao;
    QLabel *lbDataFim;
    QDateEdit *dtDataFim;
    QGroupBox *rgStatusEspera;
    QRadioButton *rbAguardando;
    QRadioButton *rbAgendado;
    QRadioButton *rbCancelado;
    QPlainTextEdit *memoObservacao;
    QPlainTextEdit *memoLog;

    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnFechar;

    Dataset *dsListaEspera;
    Dataset *dsEditaEspera;
    Dataset *dsVerificaSeEstanaListaEspera;

    ListaEspera::Modo modo() const { return m_modo; }
    // The edit in progress: "I" include, "A" alteration of the entry CodigoRegistroListaEspera.
    const QString &tipoListaIncluiAltera() const { return TipoListaIncluiAltera; }
    qint64 codigoRegistroListaEspera() const { return CodigoRegistroListaEspera; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void carregaLista(const QString &status, const QString &nome);
    void listaMudou();
    void mostraEntrada();
    void limpaPainel();
    void defineModo(ListaEspera::Modo modo);
    void defineLimite(bool temLimite);
    void inicioMudou();
    void iniciaAlteracao();
    void localizar();
    void limparFiltro();
    void incluir();
    void alterar();
    void alterarPaciente();
    void salvar();
    // The control of a column a save check names (nullptr: the focus stays).
    QWidget *controleDe(const QString &coluna) const;
    void excluir();
    void cancelar();
    void pacienteDoDataset();
    QString statusEscolhido() const;

    DatasetGrid *m_grid = nullptr;
    ListaEspera::Modo m_modo = ListaEspera::Modo::Lista;
    ListaEspera::Carregada m_carregada;
    qint64 CodigoRegistroListaEspera = 0;
    QString TipoListaIncluiAltera;
    QString m_log; // the panel's log as stored (the memo shows it with its own line ends)
    Aberturas::ListaEspera m_abertura;
};
