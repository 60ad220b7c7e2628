-- The business database template, MasterQuillmere.mdb: the nine tables, their indexes and the
-- single setup row. Creating a business copies this file, so what it holds here is what every
-- new business starts with.
--
-- Types: every text column is TEXT, record and document numbers, money, rates and flags
-- included, so "0100" and "0.00" come back exactly as stored; numeric affinity would turn them
-- into 100 and 0. Text compares and sorts without regard to case (COLLATE NOCASE), as the
-- shop's searches and lists expect. Date columns are declared DATE and hold ISO yyyy-MM-dd
-- text, or no value for "no date"; the recordset layer knows a date column by that type.
-- The counters, the tax-rate table's local and state rates, the two tax amounts of a document
-- and the quantities are numbers.

PRAGMA journal_mode = DELETE;
PRAGMA user_version = 1;

BEGIN;

CREATE TABLE CustomSetupTable (
    MyCompanyName            TEXT COLLATE NOCASE,
    MyCompanyAddress1        TEXT COLLATE NOCASE,
    MyCompanyAddress2        TEXT COLLATE NOCASE,
    MyCompanyPhoneNumber     TEXT COLLATE NOCASE,
    Footer1                  TEXT COLLATE NOCASE,
    SalesTaxLocation         TEXT COLLATE NOCASE,
    TaxState                 TEXT COLLATE NOCASE,
    TaxLocationCode          TEXT COLLATE NOCASE,
    LocalTaxRate             TEXT COLLATE NOCASE,
    StateTaxRate             TEXT COLLATE NOCASE,
    TotalTaxRate             TEXT COLLATE NOCASE,
    EquipmentCommonPartsList TEXT COLLATE NOCASE,
    LastInvoiceNumber        INTEGER,
    NextInvoiceNumber        INTEGER,
    LastInvoiceRec           INTEGER,
    NextInvoiceRec           INTEGER,
    LastEquipmentRec         INTEGER,
    NextEquipmentRec         INTEGER,
    LastCustomerRec          INTEGER,
    NextCustomerRec          INTEGER,
    LastSalesTaxRec          INTEGER,
    NextSalesTaxRec          INTEGER,
    LastPaymentsRec          INTEGER,
    NextPaymentsRec          INTEGER,
    LastPartsRec             INTEGER,
    NextPartsRec             INTEGER,
    LastPartsOnInvoiceRec    INTEGER,
    NextPartsOnInvoiceRec    INTEGER
);

CREATE TABLE InvoiceTable (
    InvoiceRecordNumber               TEXT COLLATE NOCASE,
    InvoiceType                       TEXT COLLATE NOCASE,
    InvoiceStatus                     TEXT COLLATE NOCASE,
    InvoiceNumber                     TEXT COLLATE NOCASE,
    InvoiceOpenDate                   DATE,
    InvoiceCloseDate                  DATE,
    InvoiceBillToCustomerNumber       TEXT COLLATE NOCASE,
    InvoiceBillToCustomerName         TEXT COLLATE NOCASE,
    InvoiceBillToCustomerAddress1     TEXT COLLATE NOCASE,
    InvoiceBillToCustomerAddress2     TEXT COLLATE NOCASE,
    InvoiceBillToCustomerCity         TEXT COLLATE NOCASE,
    InvoiceBillToCustomerState        TEXT COLLATE NOCASE,
    InvoiceBillToCustomerZip          TEXT COLLATE NOCASE,
    InvoiceBillToCustomerPhoneNumber  TEXT COLLATE NOCASE,
    InvoiceBillToCustomerFaxNumber    TEXT COLLATE NOCASE,
    InvoiceBillToCustomerContactName  TEXT COLLATE NOCASE,
    InvoiceShipToCustomerNumber       TEXT COLLATE NOCASE,
    InvoiceShipToCustomerName         TEXT COLLATE NOCASE,
    InvoiceShipToCustomerAddress1     TEXT COLLATE NOCASE,
    InvoiceShipToCustomerAddress2     TEXT COLLATE NOCASE,
    InvoiceShipToCustomerCity         TEXT COLLATE NOCASE,
    InvoiceShipToCustomerState        TEXT COLLATE NOCASE,
    InvoiceShipToCustomerZip          TEXT COLLATE NOCASE,
    InvoiceShipToCustomerPhoneNumber  TEXT COLLATE NOCASE,
    InvoiceShipToCustomerFaxNumber    TEXT COLLATE NOCASE,
    InvoiceShipToCustomerContactName  TEXT COLLATE NOCASE,
    InvoiceCustomerPONumber           TEXT COLLATE NOCASE,
    InvoiceCustomerShipVia            TEXT COLLATE NOCASE,
    InvoiceEquipmentMake              TEXT COLLATE NOCASE,
    InvoiceEquipmentModel             TEXT COLLATE NOCASE,
    InvoiceEquipmentSerial            TEXT COLLATE NOCASE,
    InvoiceEquipmentUnitNumber        TEXT COLLATE NOCASE,
    InvoiceEquipmentHourMeter         TEXT COLLATE NOCASE,
    InvoiceSubTotal                   TEXT COLLATE NOCASE,
    InvoiceTaxRate                    TEXT COLLATE NOCASE,
    InvoiceTotal                      TEXT COLLATE NOCASE,
    InvoiceCostOfSales                TEXT COLLATE NOCASE,
    InvoiceGrossProfit                TEXT COLLATE NOCASE,
    InvoiceGPPercent                  TEXT COLLATE NOCASE,
    InvoiceBalance                    TEXT COLLATE NOCASE,
    InvoiceDatePaid                   DATE,
    InvoicePrivateComments            TEXT COLLATE NOCASE,
    InvoiceLaborDescription           TEXT COLLATE NOCASE,
    InvoiceTaxableYesNo               TEXT COLLATE NOCASE,
    InvoiceTaxState                   TEXT COLLATE NOCASE,
    InvoiceCustomerTaxExemptNumber    TEXT COLLATE NOCASE,
    InvoiceCustomerTaxExemptState     TEXT COLLATE NOCASE,
    InvoiceTaxableItems               TEXT COLLATE NOCASE,
    InvoiceNonTaxableItems            TEXT COLLATE NOCASE,
    InvoiceTotalParts                 TEXT COLLATE NOCASE,
    InvoiceTaxAmount                  TEXT COLLATE NOCASE,
    InvoiceEquipmentRecordNumber      TEXT COLLATE NOCASE,
    CustomerTaxLocationCode           TEXT COLLATE NOCASE,
    InvoiceLocalTaxRate               TEXT COLLATE NOCASE,
    InvoiceStateTaxRate               TEXT COLLATE NOCASE,
    InvoiceLocalTaxAmount             REAL,
    InvoiceStateTaxAmount             REAL,
    InvoiceBillToCustomerRecordNumber TEXT COLLATE NOCASE,
    InvoiceShipToCustomerRecordNumber TEXT COLLATE NOCASE
);

CREATE TABLE PartsOnInvoiceTable (
    PartsOnInvoiceRecordNumber        TEXT COLLATE NOCASE,
    PartsOnInvoicePartNumber          TEXT COLLATE NOCASE,
    PartsOnInvoiceQty                 REAL,
    PartsOnInvoiceTotalSellPrice      TEXT COLLATE NOCASE,
    PartsOnInvoicePartDescription     TEXT COLLATE NOCASE,
    PartsOnInvoicePartCost            TEXT COLLATE NOCASE,
    PartsOnInvoicePartSellPrice       TEXT COLLATE NOCASE,
    PartsOnInvoiceInvoiceNumber       TEXT COLLATE NOCASE,
    PartsOnInvoiceInvoiceRecordNumber TEXT COLLATE NOCASE,
    PartsOnInvoicePartRecordNumber    TEXT COLLATE NOCASE,
    PartsOnInvoiceTaxableYesNo        TEXT COLLATE NOCASE,
    PartsOnInvoiceCustomerName        TEXT COLLATE NOCASE,
    PartsOnInvoicePartWarehouse       TEXT COLLATE NOCASE,
    PartsOnInvoicePartBinLocation     TEXT COLLATE NOCASE,
    PartsOnInvoicePartQtyOrdered      REAL,
    PartsOnInvoicePartQtyBackOrdered  REAL
);

CREATE TABLE CustomerTable (
    CustomerRecordNumber         TEXT COLLATE NOCASE,
    CustomerAccountNumber        TEXT COLLATE NOCASE,
    CustomerName                 TEXT COLLATE NOCASE,
    CustomerAddress1             TEXT COLLATE NOCASE,
    CustomerAddress2             TEXT COLLATE NOCASE,
    CustomerCity                 TEXT COLLATE NOCASE,
    CustomerState                TEXT COLLATE NOCASE,
    CustomerZip                  TEXT COLLATE NOCASE,
    CustomerPhoneNumber          TEXT COLLATE NOCASE,
    CustomerFaxNumber            TEXT COLLATE NOCASE,
    CustomerContactName          TEXT COLLATE NOCASE,
    CustomerDefaultTaxableYesNo  TEXT COLLATE NOCASE,
    CustomerSalesTaxExemptNumber TEXT COLLATE NOCASE,
    CustomerSalesTaxExemptState  TEXT COLLATE NOCASE,
    CustomerOnCODYesNo           TEXT COLLATE NOCASE,
    CustomerCreditLimit          TEXT COLLATE NOCASE,
    CustomerBalanceDue           TEXT COLLATE NOCASE,
    CustomerDiscountRateOnParts  TEXT COLLATE NOCASE,
    CustomerDiscountRateOnLabor  TEXT COLLATE NOCASE,
    CustomerTaxState             TEXT COLLATE NOCASE,
    CustomerTotalTaxRate         TEXT COLLATE NOCASE,
    CustomerTaxLocationCode      TEXT COLLATE NOCASE,
    CustomerLocalTaxRate         TEXT COLLATE NOCASE,
    CustomerStateTaxRate         TEXT COLLATE NOCASE,
    CustomerSalesTaxRecordNumber TEXT COLLATE NOCASE,
    MiscCustomerInformation      TEXT COLLATE NOCASE,
    CustomerNameShip             TEXT COLLATE NOCASE,
    CustomerAddress1Ship         TEXT COLLATE NOCASE,
    CustomerAddress2Ship         TEXT COLLATE NOCASE,
    CustomerCityShip             TEXT COLLATE NOCASE,
    CustomerStateShip            TEXT COLLATE NOCASE,
    CustomerZipShip              TEXT COLLATE NOCASE,
    CustomerPhoneNumberShip      TEXT COLLATE NOCASE,
    CustomerFaxNumberShip        TEXT COLLATE NOCASE,
    CustomerContactNameShip      TEXT COLLATE NOCASE
);

CREATE TABLE TaxRateTable (
    TaxRateRecordNumber TEXT COLLATE NOCASE,
    TaxRateLocation     TEXT COLLATE NOCASE,
    TaxRateCodeNumber   TEXT COLLATE NOCASE,
    TaxRateLocalTaxRate REAL,
    TaxRateStateTaxRate REAL,
    TaxRateTotalTaxRate TEXT COLLATE NOCASE,
    TaxState            TEXT COLLATE NOCASE
);

CREATE TABLE EquipmentTable (
    EquipmentRecordNumber              TEXT COLLATE NOCASE,
    EquipmentMake                      TEXT COLLATE NOCASE,
    EquipmentModel                     TEXT COLLATE NOCASE,
    EquipmentSerial                    TEXT COLLATE NOCASE,
    EquipmentUnitNumber                TEXT COLLATE NOCASE,
    EquipmentEngine                    TEXT COLLATE NOCASE,
    EquipmentMast                      TEXT COLLATE NOCASE,
    EquipmentAttachments               TEXT COLLATE NOCASE,
    EquipmentCommonPartsList           TEXT COLLATE NOCASE,
    EquipmentLastHourMeter             TEXT COLLATE NOCASE,
    EquipmentCurrentHourMeter          TEXT COLLATE NOCASE,
    EquipmentLastServiceDate           DATE,
    EquipmentServiceInterval           TEXT COLLATE NOCASE,
    EquipmentServiceIntervalTime       TEXT COLLATE NOCASE,
    EquipmentNextServiceDate           DATE,
    EquipmentOwnerCustomerRecordNumber TEXT COLLATE NOCASE,
    EquipmentOwnedByCustomer           TEXT COLLATE NOCASE
);

CREATE TABLE PartsOnEquipmentTable (
    PartsOnEquipmentRecordNumber          TEXT COLLATE NOCASE,
    PartsOnEquipmentPartRecordNumber      TEXT COLLATE NOCASE,
    PartsOnEquipmentPartNumber            TEXT COLLATE NOCASE,
    PartsOnEquipmentQty                   REAL,
    PartsOnEquipmentPartDescription       TEXT COLLATE NOCASE,
    PartsOnEquipmentEquipmentRecordNumber TEXT COLLATE NOCASE
);

CREATE TABLE PartsTable (
    PartsPartRecordNumber TEXT COLLATE NOCASE,
    PartsPartDescription  TEXT COLLATE NOCASE,
    PartsPartNumber       TEXT COLLATE NOCASE,
    PartsPartCost         TEXT COLLATE NOCASE,
    PartsPartMarkUp       TEXT COLLATE NOCASE,
    PartsPartSellPrice    TEXT COLLATE NOCASE,
    PartsPartNotes        TEXT COLLATE NOCASE,
    PartsPartOnHandQty    REAL,
    PartsPartBinLocation  TEXT COLLATE NOCASE
);

CREATE TABLE CustomerInvoicePaymentTable (
    CustomerInvoicePaymentRecordNumber TEXT COLLATE NOCASE,
    CustomerRecordNumber               TEXT COLLATE NOCASE,
    InvoiceNumberToPay                 TEXT COLLATE NOCASE,
    PaymentAmount                      TEXT COLLATE NOCASE,
    PaymentDate                        DATE,
    PaymentMethod                      TEXT COLLATE NOCASE,
    CheckOrPaymentNumber               TEXT COLLATE NOCASE,
    InvoiceRecordToPay                 TEXT COLLATE NOCASE
);

-- Record numbers are unique within their table.
CREATE UNIQUE INDEX CustomerTableKey ON CustomerTable (CustomerRecordNumber);
CREATE UNIQUE INDEX InvoiceTableKey ON InvoiceTable (InvoiceRecordNumber);
CREATE UNIQUE INDEX PartsOnInvoiceTableKey ON PartsOnInvoiceTable (PartsOnInvoiceRecordNumber);
CREATE UNIQUE INDEX TaxRateTableKey ON TaxRateTable (TaxRateRecordNumber);
CREATE UNIQUE INDEX EquipmentTableKey ON EquipmentTable (EquipmentRecordNumber);
CREATE UNIQUE INDEX PartsOnEquipmentTableKey ON PartsOnEquipmentTable (PartsOnEquipmentRecordNumber);
CREATE UNIQUE INDEX PartsTableKey ON PartsTable (PartsPartRecordNumber);
CREATE UNIQUE INDEX CustomerInvoicePaymentTableKey
    ON CustomerInvoicePaymentTable (CustomerInvoicePaymentRecordNumber);

-- The columns that lookups, lists and reports select or order by.
CREATE INDEX InvoiceTableNumber ON InvoiceTable (InvoiceNumber);
CREATE INDEX InvoiceTableBillTo ON InvoiceTable (InvoiceBillToCustomerNumber);
CREATE INDEX InvoiceTableBillToName ON InvoiceTable (InvoiceBillToCustomerName);
CREATE INDEX InvoiceTableVehicle ON InvoiceTable (InvoiceEquipmentRecordNumber);
CREATE INDEX InvoiceTableStatus ON InvoiceTable (InvoiceStatus, InvoiceType);
CREATE INDEX InvoiceTableType ON InvoiceTable (InvoiceType);
CREATE INDEX InvoiceTableCloseDate ON InvoiceTable (InvoiceCloseDate);
CREATE INDEX PartsOnInvoiceTableDocument ON PartsOnInvoiceTable (PartsOnInvoiceInvoiceRecordNumber);
CREATE INDEX PartsOnInvoiceTablePartNumber ON PartsOnInvoiceTable (PartsOnInvoicePartNumber);
CREATE INDEX CustomerTableName ON CustomerTable (CustomerName);
CREATE INDEX TaxRateTableLocation ON TaxRateTable (TaxRateLocation);
CREATE INDEX EquipmentTableOwner ON EquipmentTable (EquipmentOwnerCustomerRecordNumber);
CREATE INDEX EquipmentTableOwnedBy ON EquipmentTable (EquipmentOwnedByCustomer);
CREATE INDEX EquipmentTableMake ON EquipmentTable (EquipmentMake, EquipmentModel, EquipmentSerial);
CREATE INDEX PartsOnEquipmentTableVehicle
    ON PartsOnEquipmentTable (PartsOnEquipmentEquipmentRecordNumber);
CREATE INDEX PartsTableNumber ON PartsTable (PartsPartNumber);
CREATE INDEX PartsTableDescription ON PartsTable (PartsPartDescription, PartsPartNumber);
CREATE INDEX CustomerInvoicePaymentTableDocument
    ON CustomerInvoicePaymentTable (InvoiceNumberToPay);
CREATE INDEX CustomerInvoicePaymentTableDocumentRecord
    ON CustomerInvoicePaymentTable (InvoiceRecordToPay);
CREATE INDEX CustomerInvoicePaymentTableCustomer
    ON CustomerInvoicePaymentTable (CustomerRecordNumber);

-- The setup record: an empty company block, no default tax and no maintenance template, for
-- the user to fill in; each counter's last number handed out and the next one to hand out.
INSERT INTO CustomSetupTable (
    MyCompanyName, MyCompanyAddress1, MyCompanyAddress2, MyCompanyPhoneNumber, Footer1,
    SalesTaxLocation, TaxState, TaxLocationCode, LocalTaxRate, StateTaxRate, TotalTaxRate,
    EquipmentCommonPartsList,
    LastInvoiceNumber, NextInvoiceNumber, LastInvoiceRec, NextInvoiceRec,
    LastEquipmentRec, NextEquipmentRec, LastCustomerRec, NextCustomerRec,
    LastSalesTaxRec, NextSalesTaxRec, LastPaymentsRec, NextPaymentsRec,
    LastPartsRec, NextPartsRec, LastPartsOnInvoiceRec, NextPartsOnInvoiceRec)
VALUES (
    '', '', '', '', '',
    '', '', '', '', '', '',
    '',
    1000, 1001, 2000, 2001,
    3000, 3001, 4000, 4001,
    5000, 5001, 6000, 6001,
    7000, 7001, 8000, 8001);

COMMIT;
