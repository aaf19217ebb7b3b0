#pragma once
// The two lists of a patient's archive window: the patient ("dsPacienteArquivo": pCLIID,
// pPacCodigo) and its active files on the cloud drive ("dsArquivoControle": pCliID,
// pPacCodigo; newest first, with the uploader's kind as text, LoginTipo, and the size in KiB,
// Con_TamanhoKb). Each is built with its statement and handed to the window, which opens it.
class DbConnection;
class Dataset;
class QObject;

namespace ArquivoProntuarioConsultas {

Dataset *criaPaciente(DbConnection *conn, QObject *parent);
Dataset *criaArquivos(DbConnection *conn, QObject *parent);

} // namespace ArquivoProntuarioConsultas
