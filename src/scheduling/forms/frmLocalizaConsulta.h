#pragma once
// "Localizar Consulta": the appointments of the clinic whose patient's name contains the text
// typed (starts with it when the text has fewer than three characters; "%" and "_" taken
// literally), in every status, newest first, 500 at most (the user is told when there are more),
// with doctor, operator, phones and the status colours. Reads only (DmClinica->dsPesquisaConsulta).
#include "Aberturas.h"
#include "LocalizaConsultaPesquisa.h" // the search itself

#include <QDialog>
#include <QPointer>
#include <QString>

class DatasetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TLocalizaConsulta;

namespace frmLocalizaConsulta {
inline QPointer<TLocalizaConsulta> LocalizaConsulta;
} // namespace frmLocalizaConsulta

class TLocalizaConsulta : public QDialog
{
    Q_OBJECT

public:
    // Opened with the agenda's kind (TipoConsultaAgenda "C" consultations, anything else exams):
    // only the heading changes.
    explicit TLocalizaConsulta(const Aberturas::LocalizaConsulta &abertura, QWidget *parent = nullptr);

    QLabel *lbTitulo = nullptr;
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *GrConsultas = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void pesquisar();
    DatasetGrid *grid = nullptr;
};
