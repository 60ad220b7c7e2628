/*
 * Names every table and column of a business database as compile-time constants and gives each
 * column the kind of value it stores. Each table has a namespace: its Table and column constants
 * are the spellings SQL texts use, and its Columns array lists those same constants in the
 * template's order. AllTables ties each table name to its Columns through a span and names its
 * record-number column. The setup namespace also has Counters, which pairs its last and next
 * columns with the values a new business starts from. All of it is constexpr data with static
 * storage, so the pointers and spans held in Column and TableRecord stay valid for the whole run
 * and need no set-up step.
 */
#pragma once

#include <span>

// The nine tables of a business database: each table's name and its columns in the order the
// template database holds them, with the kind of value each column stores. SQL texts take
// their table and column names from here. Plain C++, no Qt: the shop generator uses it too.
//
// Kinds: Text holds text, digit text (record and document numbers), money text, rates and
// flags, and compares without regard to case; Date holds an ISO "yyyy-MM-dd" text or no
// value; Integer and Real hold numbers.
namespace qm {

// Across these tables Integer appears only in the setup record's sixteen counter columns. Date
// appears only in the open, close, paid, service and payment dates. Real appears in the
// quantities, the tax-rate table's local and state rates and the document's local and state tax
// amounts. Every other column, money included, is Text.
enum class ColumnKind { Text, Date, Integer, Real };

// Both members are plain values, so an array of Column can be a constexpr constant.
struct Column
{
    // Points at the table namespace's constant of the same spelling, so a column list and an SQL
    // text built from the constants always agree; the text has static storage and is never freed.
    const char *name;
    // The kind the template stores, not how a window shows it: money such as a sub-total or
    // balance is Text, so a sum over it must first turn each text into a number.
    ColumnKind kind;
};

// One entry of AllTables, which holds one of these for each of the nine tables.
struct TableRecord
{
    const char *name;
    // A view over the namespace's Columns array, not a copy; that array is a constexpr constant
    // with static storage, so the span never dangles. Its order is the order the template holds
    // the columns in.
    std::span<const Column> columns;
    // Null for CustomSetupTable only, so code walking AllTables must test it before use; in every
    // other entry it names that table's first column.
    const char *key; // the record-number column, unique in the table; none for the setup record
};

// The setup record: one row, the company block, the default tax, the vehicle maintenance
// template and eight pairs of last and next numbers.
namespace CustomSetupTable {
// `auto` here deduces const char *, and inline gives one object to every translation unit that
// includes this header; the same holds for each name constant below.
inline constexpr auto Table = "CustomSetupTable";
inline constexpr auto MyCompanyName = "MyCompanyName";
inline constexpr auto MyCompanyAddress1 = "MyCompanyAddress1";
inline constexpr auto MyCompanyAddress2 = "MyCompanyAddress2";
inline constexpr auto MyCompanyPhoneNumber = "MyCompanyPhoneNumber";
inline constexpr auto Footer1 = "Footer1";
inline constexpr auto SalesTaxLocation = "SalesTaxLocation";
// Spelled the same as TaxRateTable::TaxState, so SQL that reads both tables must qualify the
// column with its table.
inline constexpr auto TaxState = "TaxState";
inline constexpr auto TaxLocationCode = "TaxLocationCode";
// The setup record's local, state and total rates are Text, unlike TaxRateTable's local and state
// rates, which are Real.
inline constexpr auto LocalTaxRate = "LocalTaxRate";
inline constexpr auto StateTaxRate = "StateTaxRate";
inline constexpr auto TotalTaxRate = "TotalTaxRate";
// Spelled the same as EquipmentTable::EquipmentCommonPartsList; in C++ the namespace tells the two
// apart, and in SQL over both tables only the table name does.
inline constexpr auto EquipmentCommonPartsList = "EquipmentCommonPartsList";
// From here down, sixteen columns form eight last/next pairs. These are the only Integer columns
// of any table, and Counters below pairs them up.
inline constexpr auto LastInvoiceNumber = "LastInvoiceNumber";
inline constexpr auto NextInvoiceNumber = "NextInvoiceNumber";
inline constexpr auto LastInvoiceRec = "LastInvoiceRec";
inline constexpr auto NextInvoiceRec = "NextInvoiceRec";
inline constexpr auto LastEquipmentRec = "LastEquipmentRec";
inline constexpr auto NextEquipmentRec = "NextEquipmentRec";
inline constexpr auto LastCustomerRec = "LastCustomerRec";
inline constexpr auto NextCustomerRec = "NextCustomerRec";
inline constexpr auto LastSalesTaxRec = "LastSalesTaxRec";
inline constexpr auto NextSalesTaxRec = "NextSalesTaxRec";
inline constexpr auto LastPaymentsRec = "LastPaymentsRec";
inline constexpr auto NextPaymentsRec = "NextPaymentsRec";
inline constexpr auto LastPartsRec = "LastPartsRec";
inline constexpr auto NextPartsRec = "NextPartsRec";
inline constexpr auto LastPartsOnInvoiceRec = "LastPartsOnInvoiceRec";
inline constexpr auto NextPartsOnInvoiceRec = "NextPartsOnInvoiceRec";

// Twenty-eight columns: twelve Text (company block, tax data, maintenance template) followed by
// the sixteen Integer counter columns, in the order the constants above are declared.
inline constexpr Column Columns[] = {
    {MyCompanyName, ColumnKind::Text},
    {MyCompanyAddress1, ColumnKind::Text},
    {MyCompanyAddress2, ColumnKind::Text},
    {MyCompanyPhoneNumber, ColumnKind::Text},
    {Footer1, ColumnKind::Text},
    {SalesTaxLocation, ColumnKind::Text},
    {TaxState, ColumnKind::Text},
    {TaxLocationCode, ColumnKind::Text},
    {LocalTaxRate, ColumnKind::Text},
    {StateTaxRate, ColumnKind::Text},
    {TotalTaxRate, ColumnKind::Text},
    {EquipmentCommonPartsList, ColumnKind::Text},
    {LastInvoiceNumber, ColumnKind::Integer},
    {NextInvoiceNumber, ColumnKind::Integer},
    {LastInvoiceRec, ColumnKind::Integer},
    {NextInvoiceRec, ColumnKind::Integer},
    {LastEquipmentRec, ColumnKind::Integer},
    {NextEquipmentRec, ColumnKind::Integer},
    {LastCustomerRec, ColumnKind::Integer},
    {NextCustomerRec, ColumnKind::Integer},
    {LastSalesTaxRec, ColumnKind::Integer},
    {NextSalesTaxRec, ColumnKind::Integer},
    {LastPaymentsRec, ColumnKind::Integer},
    {NextPaymentsRec, ColumnKind::Integer},
    {LastPartsRec, ColumnKind::Integer},
    {NextPartsRec, ColumnKind::Integer},
    {LastPartsOnInvoiceRec, ColumnKind::Integer},
    {NextPartsOnInvoiceRec, ColumnKind::Integer},
};

// One counter: its pair of columns and the pair a new business starts with.
struct Counter
{
    // The column that holds the counter's last value.
    const char *last;
    // The column that holds the counter's next value.
    const char *next;
    // The start value of the last column: 1000 for invoice numbers, rising by 1000 per counter to
    // 8000 for the item-line counter.
    long long firstLast;
    // In every entry of Counters this is firstLast + 1 (1000 and 1001 up to 8000 and 8001), so
    // each counter starts with next one above last, and the eight start values are a thousand
    // apart.
    long long firstNext;
};

// The eight counters, in the order the setup window reads them.
inline constexpr Counter Counters[] = {
    {LastInvoiceNumber, NextInvoiceNumber, 1000, 1001},
    {LastInvoiceRec, NextInvoiceRec, 2000, 2001},
    {LastEquipmentRec, NextEquipmentRec, 3000, 3001},
    {LastCustomerRec, NextCustomerRec, 4000, 4001},
    {LastSalesTaxRec, NextSalesTaxRec, 5000, 5001},
    {LastPaymentsRec, NextPaymentsRec, 6000, 6001},
    {LastPartsRec, NextPartsRec, 7000, 7001},
    {LastPartsOnInvoiceRec, NextPartsOnInvoiceRec, 8000, 8001},
};
} // namespace CustomSetupTable

// One row per document: a work order, an estimate or an invoice, with copies of its bill-to
// and ship-to customer, its vehicle and its tax data, and its totals and balance.
namespace InvoiceTable {
// Holds work orders, estimates and invoices alike in one table, with no separate table for each.
inline constexpr auto Table = "InvoiceTable";
// The key, stored as digit text, so comparisons and orderings on it work on the characters, not on
// the number.
inline constexpr auto InvoiceRecordNumber = "InvoiceRecordNumber";
inline constexpr auto InvoiceType = "InvoiceType";
inline constexpr auto InvoiceStatus = "InvoiceStatus";
inline constexpr auto InvoiceNumber = "InvoiceNumber";
inline constexpr auto InvoiceOpenDate = "InvoiceOpenDate";
inline constexpr auto InvoiceCloseDate = "InvoiceCloseDate";
// The ten bill-to columns, from customer number to contact name, have the same order as the ten
// ship-to columns that follow, so one block maps onto the other position by position.
inline constexpr auto InvoiceBillToCustomerNumber = "InvoiceBillToCustomerNumber";
inline constexpr auto InvoiceBillToCustomerName = "InvoiceBillToCustomerName";
inline constexpr auto InvoiceBillToCustomerAddress1 = "InvoiceBillToCustomerAddress1";
inline constexpr auto InvoiceBillToCustomerAddress2 = "InvoiceBillToCustomerAddress2";
inline constexpr auto InvoiceBillToCustomerCity = "InvoiceBillToCustomerCity";
inline constexpr auto InvoiceBillToCustomerState = "InvoiceBillToCustomerState";
inline constexpr auto InvoiceBillToCustomerZip = "InvoiceBillToCustomerZip";
inline constexpr auto InvoiceBillToCustomerPhoneNumber = "InvoiceBillToCustomerPhoneNumber";
inline constexpr auto InvoiceBillToCustomerFaxNumber = "InvoiceBillToCustomerFaxNumber";
inline constexpr auto InvoiceBillToCustomerContactName = "InvoiceBillToCustomerContactName";
inline constexpr auto InvoiceShipToCustomerNumber = "InvoiceShipToCustomerNumber";
inline constexpr auto InvoiceShipToCustomerName = "InvoiceShipToCustomerName";
inline constexpr auto InvoiceShipToCustomerAddress1 = "InvoiceShipToCustomerAddress1";
inline constexpr auto InvoiceShipToCustomerAddress2 = "InvoiceShipToCustomerAddress2";
inline constexpr auto InvoiceShipToCustomerCity = "InvoiceShipToCustomerCity";
inline constexpr auto InvoiceShipToCustomerState = "InvoiceShipToCustomerState";
inline constexpr auto InvoiceShipToCustomerZip = "InvoiceShipToCustomerZip";
inline constexpr auto InvoiceShipToCustomerPhoneNumber = "InvoiceShipToCustomerPhoneNumber";
inline constexpr auto InvoiceShipToCustomerFaxNumber = "InvoiceShipToCustomerFaxNumber";
inline constexpr auto InvoiceShipToCustomerContactName = "InvoiceShipToCustomerContactName";
inline constexpr auto InvoiceCustomerPONumber = "InvoiceCustomerPONumber";
inline constexpr auto InvoiceCustomerShipVia = "InvoiceCustomerShipVia";
// Five columns copy the vehicle onto the document; the vehicle's own row is named by
// InvoiceEquipmentRecordNumber further down.
inline constexpr auto InvoiceEquipmentMake = "InvoiceEquipmentMake";
inline constexpr auto InvoiceEquipmentModel = "InvoiceEquipmentModel";
inline constexpr auto InvoiceEquipmentSerial = "InvoiceEquipmentSerial";
inline constexpr auto InvoiceEquipmentUnitNumber = "InvoiceEquipmentUnitNumber";
// The meter reading on the document is Text, like the equipment table's meter columns.
inline constexpr auto InvoiceEquipmentHourMeter = "InvoiceEquipmentHourMeter";
// Sub-total through balance are money or percent text, all of kind Text.
inline constexpr auto InvoiceSubTotal = "InvoiceSubTotal";
inline constexpr auto InvoiceTaxRate = "InvoiceTaxRate";
inline constexpr auto InvoiceTotal = "InvoiceTotal";
inline constexpr auto InvoiceCostOfSales = "InvoiceCostOfSales";
inline constexpr auto InvoiceGrossProfit = "InvoiceGrossProfit";
inline constexpr auto InvoiceGPPercent = "InvoiceGPPercent";
inline constexpr auto InvoiceBalance = "InvoiceBalance";
// Date, like the open and close dates; all other invoice columns except the two Real tax amounts
// are Text.
inline constexpr auto InvoiceDatePaid = "InvoiceDatePaid";
inline constexpr auto InvoicePrivateComments = "InvoicePrivateComments";
inline constexpr auto InvoiceLaborDescription = "InvoiceLaborDescription";
inline constexpr auto InvoiceTaxableYesNo = "InvoiceTaxableYesNo";
inline constexpr auto InvoiceTaxState = "InvoiceTaxState";
inline constexpr auto InvoiceCustomerTaxExemptNumber = "InvoiceCustomerTaxExemptNumber";
inline constexpr auto InvoiceCustomerTaxExemptState = "InvoiceCustomerTaxExemptState";
inline constexpr auto InvoiceTaxableItems = "InvoiceTaxableItems";
inline constexpr auto InvoiceNonTaxableItems = "InvoiceNonTaxableItems";
inline constexpr auto InvoiceTotalParts = "InvoiceTotalParts";
inline constexpr auto InvoiceTaxAmount = "InvoiceTaxAmount";
inline constexpr auto InvoiceEquipmentRecordNumber = "InvoiceEquipmentRecordNumber";
// Has no Invoice prefix and is spelled the same as CustomerTable::CustomerTaxLocationCode, so SQL
// over both tables must qualify it with the table name.
inline constexpr auto CustomerTaxLocationCode = "CustomerTaxLocationCode";
inline constexpr auto InvoiceLocalTaxRate = "InvoiceLocalTaxRate";
inline constexpr auto InvoiceStateTaxRate = "InvoiceStateTaxRate";
// The local and state tax amounts are Real, while InvoiceTaxAmount and the other money columns are
// Text.
inline constexpr auto InvoiceLocalTaxAmount = "InvoiceLocalTaxAmount";
inline constexpr auto InvoiceStateTaxAmount = "InvoiceStateTaxAmount";
// The customers' record numbers, kept next to the customer numbers stored in each block near the
// top.
inline constexpr auto InvoiceBillToCustomerRecordNumber = "InvoiceBillToCustomerRecordNumber";
inline constexpr auto InvoiceShipToCustomerRecordNumber = "InvoiceShipToCustomerRecordNumber";

// Fifty-nine columns, one for each constant above and in the same order.
inline constexpr Column Columns[] = {
    {InvoiceRecordNumber, ColumnKind::Text},
    {InvoiceType, ColumnKind::Text},
    {InvoiceStatus, ColumnKind::Text},
    {InvoiceNumber, ColumnKind::Text},
    {InvoiceOpenDate, ColumnKind::Date},
    {InvoiceCloseDate, ColumnKind::Date},
    {InvoiceBillToCustomerNumber, ColumnKind::Text},
    {InvoiceBillToCustomerName, ColumnKind::Text},
    {InvoiceBillToCustomerAddress1, ColumnKind::Text},
    {InvoiceBillToCustomerAddress2, ColumnKind::Text},
    {InvoiceBillToCustomerCity, ColumnKind::Text},
    {InvoiceBillToCustomerState, ColumnKind::Text},
    {InvoiceBillToCustomerZip, ColumnKind::Text},
    {InvoiceBillToCustomerPhoneNumber, ColumnKind::Text},
    {InvoiceBillToCustomerFaxNumber, ColumnKind::Text},
    {InvoiceBillToCustomerContactName, ColumnKind::Text},
    {InvoiceShipToCustomerNumber, ColumnKind::Text},
    {InvoiceShipToCustomerName, ColumnKind::Text},
    {InvoiceShipToCustomerAddress1, ColumnKind::Text},
    {InvoiceShipToCustomerAddress2, ColumnKind::Text},
    {InvoiceShipToCustomerCity, ColumnKind::Text},
    {InvoiceShipToCustomerState, ColumnKind::Text},
    {InvoiceShipToCustomerZip, ColumnKind::Text},
    {InvoiceShipToCustomerPhoneNumber, ColumnKind::Text},
    {InvoiceShipToCustomerFaxNumber, ColumnKind::Text},
    {InvoiceShipToCustomerContactName, ColumnKind::Text},
    {InvoiceCustomerPONumber, ColumnKind::Text},
    {InvoiceCustomerShipVia, ColumnKind::Text},
    {InvoiceEquipmentMake, ColumnKind::Text},
    {InvoiceEquipmentModel, ColumnKind::Text},
    {InvoiceEquipmentSerial, ColumnKind::Text},
    {InvoiceEquipmentUnitNumber, ColumnKind::Text},
    {InvoiceEquipmentHourMeter, ColumnKind::Text},
    {InvoiceSubTotal, ColumnKind::Text},
    {InvoiceTaxRate, ColumnKind::Text},
    {InvoiceTotal, ColumnKind::Text},
    {InvoiceCostOfSales, ColumnKind::Text},
    {InvoiceGrossProfit, ColumnKind::Text},
    {InvoiceGPPercent, ColumnKind::Text},
    {InvoiceBalance, ColumnKind::Text},
    {InvoiceDatePaid, ColumnKind::Date},
    {InvoicePrivateComments, ColumnKind::Text},
    {InvoiceLaborDescription, ColumnKind::Text},
    {InvoiceTaxableYesNo, ColumnKind::Text},
    {InvoiceTaxState, ColumnKind::Text},
    {InvoiceCustomerTaxExemptNumber, ColumnKind::Text},
    {InvoiceCustomerTaxExemptState, ColumnKind::Text},
    {InvoiceTaxableItems, ColumnKind::Text},
    {InvoiceNonTaxableItems, ColumnKind::Text},
    {InvoiceTotalParts, ColumnKind::Text},
    {InvoiceTaxAmount, ColumnKind::Text},
    {InvoiceEquipmentRecordNumber, ColumnKind::Text},
    {CustomerTaxLocationCode, ColumnKind::Text},
    {InvoiceLocalTaxRate, ColumnKind::Text},
    {InvoiceStateTaxRate, ColumnKind::Text},
    {InvoiceLocalTaxAmount, ColumnKind::Real},
    {InvoiceStateTaxAmount, ColumnKind::Real},
    {InvoiceBillToCustomerRecordNumber, ColumnKind::Text},
    {InvoiceShipToCustomerRecordNumber, ColumnKind::Text},
};
} // namespace InvoiceTable

// One row per item line of a document, with the item's number, description and prices as
// they stood when the line was added; linked to its document by the record number.
namespace PartsOnInvoiceTable {
inline constexpr auto Table = "PartsOnInvoiceTable";
// The line's own key, stored as digit text.
inline constexpr auto PartsOnInvoiceRecordNumber = "PartsOnInvoiceRecordNumber";
inline constexpr auto PartsOnInvoicePartNumber = "PartsOnInvoicePartNumber";
// The quantity is Real, while the price and cost columns of the line are Text.
inline constexpr auto PartsOnInvoiceQty = "PartsOnInvoiceQty";
inline constexpr auto PartsOnInvoiceTotalSellPrice = "PartsOnInvoiceTotalSellPrice";
inline constexpr auto PartsOnInvoicePartDescription = "PartsOnInvoicePartDescription";
inline constexpr auto PartsOnInvoicePartCost = "PartsOnInvoicePartCost";
inline constexpr auto PartsOnInvoicePartSellPrice = "PartsOnInvoicePartSellPrice";
// A line carries its document's number as well as, just below, the document's record number.
inline constexpr auto PartsOnInvoiceInvoiceNumber = "PartsOnInvoiceInvoiceNumber";
inline constexpr auto PartsOnInvoiceInvoiceRecordNumber = "PartsOnInvoiceInvoiceRecordNumber";
inline constexpr auto PartsOnInvoicePartRecordNumber = "PartsOnInvoicePartRecordNumber";
inline constexpr auto PartsOnInvoiceTaxableYesNo = "PartsOnInvoiceTaxableYesNo";
// A copy of the customer's name stored on each line.
inline constexpr auto PartsOnInvoiceCustomerName = "PartsOnInvoiceCustomerName";
inline constexpr auto PartsOnInvoicePartWarehouse = "PartsOnInvoicePartWarehouse";
inline constexpr auto PartsOnInvoicePartBinLocation = "PartsOnInvoicePartBinLocation";
// The ordered and back-ordered quantities are Real, like the line quantity.
inline constexpr auto PartsOnInvoicePartQtyOrdered = "PartsOnInvoicePartQtyOrdered";
inline constexpr auto PartsOnInvoicePartQtyBackOrdered = "PartsOnInvoicePartQtyBackOrdered";

// Sixteen columns; the three quantities are Real and the rest are Text.
inline constexpr Column Columns[] = {
    {PartsOnInvoiceRecordNumber, ColumnKind::Text},
    {PartsOnInvoicePartNumber, ColumnKind::Text},
    {PartsOnInvoiceQty, ColumnKind::Real},
    {PartsOnInvoiceTotalSellPrice, ColumnKind::Text},
    {PartsOnInvoicePartDescription, ColumnKind::Text},
    {PartsOnInvoicePartCost, ColumnKind::Text},
    {PartsOnInvoicePartSellPrice, ColumnKind::Text},
    {PartsOnInvoiceInvoiceNumber, ColumnKind::Text},
    {PartsOnInvoiceInvoiceRecordNumber, ColumnKind::Text},
    {PartsOnInvoicePartRecordNumber, ColumnKind::Text},
    {PartsOnInvoiceTaxableYesNo, ColumnKind::Text},
    {PartsOnInvoiceCustomerName, ColumnKind::Text},
    {PartsOnInvoicePartWarehouse, ColumnKind::Text},
    {PartsOnInvoicePartBinLocation, ColumnKind::Text},
    {PartsOnInvoicePartQtyOrdered, ColumnKind::Real},
    {PartsOnInvoicePartQtyBackOrdered, ColumnKind::Real},
};
} // namespace PartsOnInvoiceTable

// One row per customer: bill-to and ship-to blocks, the tax snapshot and a private reminder.
namespace CustomerTable {
inline constexpr auto Table = "CustomerTable";
// The key, stored as digit text; CustomerInvoicePaymentTable uses the same column name.
inline constexpr auto CustomerRecordNumber = "CustomerRecordNumber";
// The account number is a column of its own, separate from the record-number key above it.
inline constexpr auto CustomerAccountNumber = "CustomerAccountNumber";
inline constexpr auto CustomerName = "CustomerName";
inline constexpr auto CustomerAddress1 = "CustomerAddress1";
inline constexpr auto CustomerAddress2 = "CustomerAddress2";
inline constexpr auto CustomerCity = "CustomerCity";
inline constexpr auto CustomerState = "CustomerState";
inline constexpr auto CustomerZip = "CustomerZip";
inline constexpr auto CustomerPhoneNumber = "CustomerPhoneNumber";
inline constexpr auto CustomerFaxNumber = "CustomerFaxNumber";
inline constexpr auto CustomerContactName = "CustomerContactName";
inline constexpr auto CustomerDefaultTaxableYesNo = "CustomerDefaultTaxableYesNo";
inline constexpr auto CustomerSalesTaxExemptNumber = "CustomerSalesTaxExemptNumber";
inline constexpr auto CustomerSalesTaxExemptState = "CustomerSalesTaxExemptState";
// Yes/no flags such as this one, and the credit limit and balance after it, are stored as Text.
inline constexpr auto CustomerOnCODYesNo = "CustomerOnCODYesNo";
inline constexpr auto CustomerCreditLimit = "CustomerCreditLimit";
inline constexpr auto CustomerBalanceDue = "CustomerBalanceDue";
inline constexpr auto CustomerDiscountRateOnParts = "CustomerDiscountRateOnParts";
inline constexpr auto CustomerDiscountRateOnLabor = "CustomerDiscountRateOnLabor";
// The customer's tax snapshot: state, total, location code, local and state rates, all Text, and
// the record number of a sales-tax row.
inline constexpr auto CustomerTaxState = "CustomerTaxState";
inline constexpr auto CustomerTotalTaxRate = "CustomerTotalTaxRate";
inline constexpr auto CustomerTaxLocationCode = "CustomerTaxLocationCode";
inline constexpr auto CustomerLocalTaxRate = "CustomerLocalTaxRate";
inline constexpr auto CustomerStateTaxRate = "CustomerStateTaxRate";
inline constexpr auto CustomerSalesTaxRecordNumber = "CustomerSalesTaxRecordNumber";
inline constexpr auto MiscCustomerInformation = "MiscCustomerInformation";
// The ship-to block: the same nine fields as the bill-to block, name through contact name, each
// with a Ship suffix and in the same order.
inline constexpr auto CustomerNameShip = "CustomerNameShip";
inline constexpr auto CustomerAddress1Ship = "CustomerAddress1Ship";
inline constexpr auto CustomerAddress2Ship = "CustomerAddress2Ship";
inline constexpr auto CustomerCityShip = "CustomerCityShip";
inline constexpr auto CustomerStateShip = "CustomerStateShip";
inline constexpr auto CustomerZipShip = "CustomerZipShip";
inline constexpr auto CustomerPhoneNumberShip = "CustomerPhoneNumberShip";
inline constexpr auto CustomerFaxNumberShip = "CustomerFaxNumberShip";
inline constexpr auto CustomerContactNameShip = "CustomerContactNameShip";

// Thirty-five columns, every one of kind Text.
inline constexpr Column Columns[] = {
    {CustomerRecordNumber, ColumnKind::Text},
    {CustomerAccountNumber, ColumnKind::Text},
    {CustomerName, ColumnKind::Text},
    {CustomerAddress1, ColumnKind::Text},
    {CustomerAddress2, ColumnKind::Text},
    {CustomerCity, ColumnKind::Text},
    {CustomerState, ColumnKind::Text},
    {CustomerZip, ColumnKind::Text},
    {CustomerPhoneNumber, ColumnKind::Text},
    {CustomerFaxNumber, ColumnKind::Text},
    {CustomerContactName, ColumnKind::Text},
    {CustomerDefaultTaxableYesNo, ColumnKind::Text},
    {CustomerSalesTaxExemptNumber, ColumnKind::Text},
    {CustomerSalesTaxExemptState, ColumnKind::Text},
    {CustomerOnCODYesNo, ColumnKind::Text},
    {CustomerCreditLimit, ColumnKind::Text},
    {CustomerBalanceDue, ColumnKind::Text},
    {CustomerDiscountRateOnParts, ColumnKind::Text},
    {CustomerDiscountRateOnLabor, ColumnKind::Text},
    {CustomerTaxState, ColumnKind::Text},
    {CustomerTotalTaxRate, ColumnKind::Text},
    {CustomerTaxLocationCode, ColumnKind::Text},
    {CustomerLocalTaxRate, ColumnKind::Text},
    {CustomerStateTaxRate, ColumnKind::Text},
    {CustomerSalesTaxRecordNumber, ColumnKind::Text},
    {MiscCustomerInformation, ColumnKind::Text},
    {CustomerNameShip, ColumnKind::Text},
    {CustomerAddress1Ship, ColumnKind::Text},
    {CustomerAddress2Ship, ColumnKind::Text},
    {CustomerCityShip, ColumnKind::Text},
    {CustomerStateShip, ColumnKind::Text},
    {CustomerZipShip, ColumnKind::Text},
    {CustomerPhoneNumberShip, ColumnKind::Text},
    {CustomerFaxNumberShip, ColumnKind::Text},
    {CustomerContactNameShip, ColumnKind::Text},
};
} // namespace CustomerTable

// One row per sales-tax rate of a location. The local and state rates are numbers; their
// total is text.
namespace TaxRateTable {
inline constexpr auto Table = "TaxRateTable";
// The key, stored as digit text like every record number here.
inline constexpr auto TaxRateRecordNumber = "TaxRateRecordNumber";
inline constexpr auto TaxRateLocation = "TaxRateLocation";
inline constexpr auto TaxRateCodeNumber = "TaxRateCodeNumber";
// The local and state rates are Real, so they are read as numbers, unlike the Text rates held
// elsewhere.
inline constexpr auto TaxRateLocalTaxRate = "TaxRateLocalTaxRate";
inline constexpr auto TaxRateStateTaxRate = "TaxRateStateTaxRate";
inline constexpr auto TaxRateTotalTaxRate = "TaxRateTotalTaxRate";
// Has no TaxRate prefix; it is spelled the same as CustomSetupTable::TaxState.
inline constexpr auto TaxState = "TaxState";

// Seven columns; only the local and state rates are Real.
inline constexpr Column Columns[] = {
    {TaxRateRecordNumber, ColumnKind::Text},
    {TaxRateLocation, ColumnKind::Text},
    {TaxRateCodeNumber, ColumnKind::Text},
    {TaxRateLocalTaxRate, ColumnKind::Real},
    {TaxRateStateTaxRate, ColumnKind::Real},
    {TaxRateTotalTaxRate, ColumnKind::Text},
    {TaxState, ColumnKind::Text},
};
} // namespace TaxRateTable

// One row per vehicle: identification, meter readings, the maintenance interval and dates,
// and the owner with a copy of the owner's name.
namespace EquipmentTable {
inline constexpr auto Table = "EquipmentTable";
// The key, stored as digit text.
inline constexpr auto EquipmentRecordNumber = "EquipmentRecordNumber";
inline constexpr auto EquipmentMake = "EquipmentMake";
inline constexpr auto EquipmentModel = "EquipmentModel";
inline constexpr auto EquipmentSerial = "EquipmentSerial";
inline constexpr auto EquipmentUnitNumber = "EquipmentUnitNumber";
inline constexpr auto EquipmentEngine = "EquipmentEngine";
inline constexpr auto EquipmentMast = "EquipmentMast";
inline constexpr auto EquipmentAttachments = "EquipmentAttachments";
inline constexpr auto EquipmentCommonPartsList = "EquipmentCommonPartsList";
// The last and current meter readings are Text.
inline constexpr auto EquipmentLastHourMeter = "EquipmentLastHourMeter";
inline constexpr auto EquipmentCurrentHourMeter = "EquipmentCurrentHourMeter";
// Date, as is EquipmentNextServiceDate; the interval and interval-time columns between them are
// Text.
inline constexpr auto EquipmentLastServiceDate = "EquipmentLastServiceDate";
inline constexpr auto EquipmentServiceInterval = "EquipmentServiceInterval";
inline constexpr auto EquipmentServiceIntervalTime = "EquipmentServiceIntervalTime";
inline constexpr auto EquipmentNextServiceDate = "EquipmentNextServiceDate";
// The owner's customer record number, stored as text; the column after it holds the owner's name.
inline constexpr auto EquipmentOwnerCustomerRecordNumber = "EquipmentOwnerCustomerRecordNumber";
inline constexpr auto EquipmentOwnedByCustomer = "EquipmentOwnedByCustomer";

// Seventeen columns; the two service dates are Date and the rest are Text.
inline constexpr Column Columns[] = {
    {EquipmentRecordNumber, ColumnKind::Text},
    {EquipmentMake, ColumnKind::Text},
    {EquipmentModel, ColumnKind::Text},
    {EquipmentSerial, ColumnKind::Text},
    {EquipmentUnitNumber, ColumnKind::Text},
    {EquipmentEngine, ColumnKind::Text},
    {EquipmentMast, ColumnKind::Text},
    {EquipmentAttachments, ColumnKind::Text},
    {EquipmentCommonPartsList, ColumnKind::Text},
    {EquipmentLastHourMeter, ColumnKind::Text},
    {EquipmentCurrentHourMeter, ColumnKind::Text},
    {EquipmentLastServiceDate, ColumnKind::Date},
    {EquipmentServiceInterval, ColumnKind::Text},
    {EquipmentServiceIntervalTime, ColumnKind::Text},
    {EquipmentNextServiceDate, ColumnKind::Date},
    {EquipmentOwnerCustomerRecordNumber, ColumnKind::Text},
    {EquipmentOwnedByCustomer, ColumnKind::Text},
};
} // namespace EquipmentTable

// One row per item listed for a vehicle. Nothing in the program writes it.
namespace PartsOnEquipmentTable {
inline constexpr auto Table = "PartsOnEquipmentTable";
// The key, followed by the item's record number and the item's number.
inline constexpr auto PartsOnEquipmentRecordNumber = "PartsOnEquipmentRecordNumber";
inline constexpr auto PartsOnEquipmentPartRecordNumber = "PartsOnEquipmentPartRecordNumber";
inline constexpr auto PartsOnEquipmentPartNumber = "PartsOnEquipmentPartNumber";
inline constexpr auto PartsOnEquipmentQty = "PartsOnEquipmentQty";
inline constexpr auto PartsOnEquipmentPartDescription = "PartsOnEquipmentPartDescription";
// Names the vehicle the item is listed for.
inline constexpr auto PartsOnEquipmentEquipmentRecordNumber =
    "PartsOnEquipmentEquipmentRecordNumber";

// Six columns; the quantity is the only Real one.
inline constexpr Column Columns[] = {
    {PartsOnEquipmentRecordNumber, ColumnKind::Text},
    {PartsOnEquipmentPartRecordNumber, ColumnKind::Text},
    {PartsOnEquipmentPartNumber, ColumnKind::Text},
    {PartsOnEquipmentQty, ColumnKind::Real},
    {PartsOnEquipmentPartDescription, ColumnKind::Text},
    {PartsOnEquipmentEquipmentRecordNumber, ColumnKind::Text},
};
} // namespace PartsOnEquipmentTable

// One row per catalogue item: item number, description, cost, mark-up, sell price and notes.
namespace PartsTable {
inline constexpr auto Table = "PartsTable";
// The key, stored as digit text.
inline constexpr auto PartsPartRecordNumber = "PartsPartRecordNumber";
inline constexpr auto PartsPartDescription = "PartsPartDescription";
inline constexpr auto PartsPartNumber = "PartsPartNumber";
// Cost, mark-up and sell price are all Text.
inline constexpr auto PartsPartCost = "PartsPartCost";
inline constexpr auto PartsPartMarkUp = "PartsPartMarkUp";
inline constexpr auto PartsPartSellPrice = "PartsPartSellPrice";
inline constexpr auto PartsPartNotes = "PartsPartNotes";
// Named by the work-order window's item look-up only; nothing writes or shows them.
inline constexpr auto PartsPartOnHandQty = "PartsPartOnHandQty";
inline constexpr auto PartsPartBinLocation = "PartsPartBinLocation";

// Nine columns, laid out two per line; the on-hand quantity is the only Real one.
inline constexpr Column Columns[] = {
    {PartsPartRecordNumber, ColumnKind::Text}, {PartsPartDescription, ColumnKind::Text},
    {PartsPartNumber, ColumnKind::Text},       {PartsPartCost, ColumnKind::Text},
    {PartsPartMarkUp, ColumnKind::Text},       {PartsPartSellPrice, ColumnKind::Text},
    {PartsPartNotes, ColumnKind::Text},        {PartsPartOnHandQty, ColumnKind::Real},
    {PartsPartBinLocation, ColumnKind::Text},
};
} // namespace PartsTable

// One row per payment against a document, carrying both its document and record numbers.
namespace CustomerInvoicePaymentTable {
inline constexpr auto Table = "CustomerInvoicePaymentTable";
// The key, stored as digit text.
inline constexpr auto CustomerInvoicePaymentRecordNumber = "CustomerInvoicePaymentRecordNumber";
// Spelled the same as CustomerTable's key, so a join of the two tables needs the table names in
// SQL.
inline constexpr auto CustomerRecordNumber = "CustomerRecordNumber";
// The paid document's number; InvoiceRecordToPay at the end holds its record number.
inline constexpr auto InvoiceNumberToPay = "InvoiceNumberToPay";
// The amount is money text of kind Text.
inline constexpr auto PaymentAmount = "PaymentAmount";
// The only Date column of this table.
inline constexpr auto PaymentDate = "PaymentDate";
inline constexpr auto PaymentMethod = "PaymentMethod";
inline constexpr auto CheckOrPaymentNumber = "CheckOrPaymentNumber";
inline constexpr auto InvoiceRecordToPay = "InvoiceRecordToPay";

// Eight columns in the template's order, ending with the paid document's record number.
inline constexpr Column Columns[] = {
    {CustomerInvoicePaymentRecordNumber, ColumnKind::Text},
    {CustomerRecordNumber, ColumnKind::Text},
    {InvoiceNumberToPay, ColumnKind::Text},
    {PaymentAmount, ColumnKind::Text},
    {PaymentDate, ColumnKind::Date},
    {PaymentMethod, ColumnKind::Text},
    {CheckOrPaymentNumber, ColumnKind::Text},
    {InvoiceRecordToPay, ColumnKind::Text},
};
} // namespace CustomerInvoicePaymentTable

// Every table of a business database, in the order the template creates them.
inline constexpr TableRecord AllTables[] = {
    {CustomSetupTable::Table, CustomSetupTable::Columns, nullptr},
    {InvoiceTable::Table, InvoiceTable::Columns, InvoiceTable::InvoiceRecordNumber},
    {PartsOnInvoiceTable::Table, PartsOnInvoiceTable::Columns,
     PartsOnInvoiceTable::PartsOnInvoiceRecordNumber},
    {CustomerTable::Table, CustomerTable::Columns, CustomerTable::CustomerRecordNumber},
    {TaxRateTable::Table, TaxRateTable::Columns, TaxRateTable::TaxRateRecordNumber},
    {EquipmentTable::Table, EquipmentTable::Columns, EquipmentTable::EquipmentRecordNumber},
    {PartsOnEquipmentTable::Table, PartsOnEquipmentTable::Columns,
     PartsOnEquipmentTable::PartsOnEquipmentRecordNumber},
    {PartsTable::Table, PartsTable::Columns, PartsTable::PartsPartRecordNumber},
    {CustomerInvoicePaymentTable::Table, CustomerInvoicePaymentTable::Columns,
     CustomerInvoicePaymentTable::CustomerInvoicePaymentRecordNumber},
};

} // namespace qm
