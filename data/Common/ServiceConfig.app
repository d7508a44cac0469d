; The service configuration of the withholding client: what the main-view
; module needs of the host before it starts. It lies beside the module.
; [HostServices] name={GUID}: a class must be registered under the GUID.
; [Modules] name={GUID}: the module must be loaded, the service it registers
; under the GUID is there.
[HostServices]
IBaseFuncs={D5316A9B-D4F8-4416-9E58-8C82FBBF2141}
IUIService={48E1C55B-0026-4FB0-9DCB-174156FD2DF5}
IPlatformManager={644D3FE1-3F3E-47E4-A51C-8FC1179C5494}
IHttpClient={B090CDDC-4970-4487-9A80-11BCEC534A97}
IDKDJCompanyManager={D68E0B5B-4805-4120-9E24-DFAF1E6903EA}
IIdentityManager={130938BC-8308-4043-84CE-E8C94D1CC504}
ISBMMManager={14854071-A2BE-4850-9B2E-D915A4864253}
ICZYManager={847FD422-DE46-450E-AED2-368BF7E2837E}
IMenuManager={A2FFA8D3-1399-48B4-BE4B-E17E584261FB}
INoticeManager={6D422DDC-B901-442D-B1CA-516E602E8043}

[Modules]
kvGlobalVar={5C139B2E-E55D-406F-918F-31B4A9740291}
