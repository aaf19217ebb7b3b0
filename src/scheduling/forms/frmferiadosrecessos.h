#pragma once
// "Feriados e Recessos" (tab "TFeriadoRecesso"): the clinic's own holidays and recesses of a
// year beside the national holidays (Cli_ID 0), which are shown but never changed here.
#include <QPointer>
#include <QWidget>

class DataLink;
class Dataset;
class DatasetGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class Tferiadosrecessos;

namespace frmferiadosrecessos {
inline QPointer<Tferiadosrecessos> feriadosrecessos;
} // namespace frmferiadosrecessos

class Tferiadosrecessos : public QWidget
{
    Q_OBJECT

public:
    explicit Tferiadosrecessos(QWidget *parent = nullptr);
    ~Tferiadosrecessos() override;

    QLabel *lbTitulo = nullptr;
    QWidget *pnlFiltro = nullptr;
    QSpinBox *spinAno = nullptr;
    QRadioButton *rbTodos = nullptr;
    QRadioButton *rbNacionais = nullptr;
    QRadioButton *rbIncluidos = nullptr;
    QTableView *GrFeriados = nullptr;
    QWidget *pnlDados = nullptr;
    QLineEdit *editID = nullptr;
    QDateEdit *editData = nullptr;
    QLineEdit *editDescricao = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The form's own dataset: the year's days of the chosen owners.
    Dataset *dsFeriados = nullptr;

    void CarregaLista();
    void Incluir();
    void Alterar();
    void Excluir();
    void Salvar();
    void Cancelar();

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();
    bool linhaNacional() const;

    DataLink *link = nullptr;
    DatasetGrid *grid = nullptr;
};
