#pragma once
// The worked example of HACKING.md's "Add a form": a doctors' registry as small as a registry
// gets (search, list, include, alter, cancel, save, and one series written in a transaction).
// It lives with the tests, which drive it as every form's test does; it follows the recipe
// line by line, so a change of the form layer that breaks the recipe breaks this build.
#include <QWidget>

class CadastroBase;
class DataLink;
class Dataset;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TExemploMedicos : public QWidget
{
    Q_OBJECT

public:
    explicit TExemploMedicos(QWidget *parent = nullptr);
    ~TExemploMedicos() override;

    // The named components (each carries its name as objectName).
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QTableView *GrListaMedico = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnInativarListados = nullptr;
    QWidget *pnlDados = nullptr;
    QLineEdit *editNome = nullptr;
    QLineEdit *editMail = nullptr;
    QRadioButton *rbAtivo = nullptr;
    QRadioButton *rbInativo = nullptr;

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();

    void localizar();
    void incluir();
    void salvar();
    void inativarListados();

    Dataset *ds = nullptr; // the shared dsMedicos2 of the data module
    DataLink *link = nullptr;
    CadastroBase *base = nullptr; // the registry base: list, search, button states, column map
};
