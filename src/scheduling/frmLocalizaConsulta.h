#pragma once
// "Localizar Consulta": every appointment of the clinic whose patient's name contains the text
// typed (three characters at least, "%" and "_" taken literally), in every status, newest first,
// with doctor, operator, phones and the status colours. Reads only (DmClinica->dsPesquisaConsulta).
#include "Aberturas.h"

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
// The search's statement over :pCliID, :pConStatus, :pPacNome.
QString sqlPesquisa();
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
